// The browser's host services: the settings a player keeps, in the page's localStorage (one
// setItem replaces the whole value at once: nothing is ever half written), and the full
// screen the game holds (the page asks for it on the next touch, as browsers allow only then,
// and keeps Escape from leaving it where the browser can).
#pragma once

#include "host/desktop/kept_settings.h"

namespace cradle {

class WebServices : public KeptSettings {
 public:
  static constexpr const char* kStorageKey = "cradle.settings";

  using KeptSettings::KeptSettings;
  void holdFullScreen(bool hold) override;

 protected:
  Read readAll(std::string& text, std::string& why) override;
  bool writeAll(const std::string& text, std::string& why) override;
  std::string where() const override { return std::string("the page's ") + kStorageKey; }
};

}  // namespace cradle
