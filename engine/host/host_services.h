// What the game asks of the machine it runs on, beside the activity's methods: a setting
// kept from one run to the next, and the screen held full. Each host gives its own (the
// desktop a file in the user's config folder, the browser the page's localStorage); without
// one, settings last for the run and nothing is held.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace engine {

class HostServices {
 public:
  virtual ~HostServices() = default;
  // The value kept under `name`; nullopt when none is kept or it cannot be read (the host
  // says why in the log, once).
  virtual std::optional<std::string> keptSetting(const std::string& name) = 0;
  // Keeps `value` under `name` for later runs; false, said in the log, when it could not.
  virtual bool keepSetting(const std::string& name, const std::string& value) = 0;
  // While held, the game fills the screen and the host's own ways out of full screen (a key,
  // Escape in the browser) are shut where the host can shut them.
  virtual void holdFullScreen(bool hold) = 0;
  virtual bool fullScreenHeld() const = 0;
};

// Settings kept for this run only, and a full screen that is only noted.
class RunServices : public HostServices {
 public:
  std::optional<std::string> keptSetting(const std::string& name) override;
  bool keepSetting(const std::string& name, const std::string& value) override;
  void holdFullScreen(bool hold) override { held_ = hold; }
  bool fullScreenHeld() const override { return held_; }
  // How many times a setting was kept (tests see that nothing wrote one).
  int writes() const { return writes_; }

 private:
  std::map<std::string, std::string> values_;
  bool held_ = false;
  int writes_ = 0;
};

}  // namespace engine
