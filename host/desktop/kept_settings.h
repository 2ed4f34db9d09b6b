// The hosts' kept settings: one JSON object of names and text values, read once from where the
// host keeps it and written whole each time one changes. The desktop keeps it in a file of the
// user's config folder; the browser in the page's localStorage (host/web/web_services.h).
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/host/host_services.h"
#include "engine/log/log.h"

namespace cradle {

class KeptSettings : public engine::HostServices {
 public:
  explicit KeptSettings(engine::Log& log) : log_(log) {}

  // Read once, at the first question: a store that is damaged or cannot be read counts as
  // empty (every setting at its default), said once.
  std::optional<std::string> keptSetting(const std::string& name) override;
  // A value that could not be written still holds for the run.
  bool keepSetting(const std::string& name, const std::string& value) override;
  void holdFullScreen(bool hold) override { held_ = hold; }
  bool fullScreenHeld() const override { return held_; }

 protected:
  enum class Read { kNothing, kText, kFailed };
  // The whole store's text; kFailed with `why` when it cannot be read.
  virtual Read readAll(std::string& text, std::string& why) = 0;
  virtual bool writeAll(const std::string& text, std::string& why) = 0;
  // Where the settings are kept, for messages.
  virtual std::string where() const = 0;

 private:
  void load();

  engine::Log& log_;
  bool loaded_ = false;
  nlohmann::json values_ = nlohmann::json::object();
  bool held_ = false;
};

// $XDG_CONFIG_HOME/cradle, else $HOME/.config/cradle (a relative XDG_CONFIG_HOME is
// ignored, as the desktop's base-directory rules say); "" when neither is known.
std::string settingsFolder(const char* xdg_config_home, const char* home);
std::string settingsFolder();

// The desktop's: folder/settings.json, written to a file beside it, flushed to the disk and
// renamed over it, so that a crash or a full disk leaves the old file or the new one, never
// half of one.
class DesktopServices : public KeptSettings {
 public:
  static constexpr const char* kFileName = "settings.json";
  // A larger file is no file of ours: it counts as damaged, unread.
  static constexpr std::uintmax_t kMaxBytes = 64 * 1024;

  // `folder` "" keeps settings for the run only.
  DesktopServices(std::string folder, engine::Log& log)
      : KeptSettings(log), folder_(std::move(folder)) {}
  std::string path() const;

 protected:
  Read readAll(std::string& text, std::string& why) override;
  bool writeAll(const std::string& text, std::string& why) override;
  std::string where() const override { return path(); }

 private:
  std::string folder_;
};

}  // namespace cradle
