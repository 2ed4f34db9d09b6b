/*
 * Looks up static methods through the host's port and records each attempt, found or not, stamped
 * with the clock's time.
 */
#include "engine/host/host_bridge.h"

#include <utility>

namespace engine {

HostBridge::HostBridge(std::string activity_class, std::function<double()> clock)
    : activity_class_(std::move(activity_class)), clock_(std::move(clock)) {}

std::unique_ptr<HostMethod> HostBridge::findStaticMethod(const char* method,
                                                         const char* signature) {
  std::unique_ptr<HostMethod> found;
  // Without a port, or with a null argument, `found` stays null and the miss is still recorded.
  if (port_ && method && signature) found = port_->findStatic(activity_class_, method, signature);
  calls_.push({clock_ ? clock_() : 0.0, method ? method : "", found != nullptr});
  return found;
}

}  // namespace engine
