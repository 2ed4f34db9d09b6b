// The desktop window: SDL events become engine input here and nowhere else.
#pragma once

#include <string>

#include "host/desktop/driver.h"

namespace cradle {

struct WindowOptions {
  std::string record_file;  // write the live input as a replay script
  const ReplayScript* replay = nullptr;
  bool debug_keys = false;      // F1 toggles the overlay, F12 saves a screenshot
  std::string screenshots_dir;  // where F12 saves
};

// False when no window can be opened (no display); `error` says why.
bool canOpenWindow(std::string* error);
// Runs until the window is closed; returns the exit status.
int runWindow(Driver& driver, const DriverOptions& options, const WindowOptions& window);

}  // namespace cradle
