// The desktop window: SDL events become engine input here and nowhere else.
#pragma once

#include <string>

#include "host/desktop/driver.h"

namespace cradle {

struct WindowOptions {
  std::string record_file;  // write the live input as a replay script
  const ReplayScript* replay = nullptr;
  std::string replay_file;       // its name, for messages
  bool debug_keys = false;       // F1 toggles the overlay, F12 saves a screenshot
  std::string screenshots_dir;   // where F12 saves
  std::string title = "Cradle";  // in the language the game speaks
  bool fullscreen = false;       // start full screen; F11 toggles
};

// False when no window can be opened (no display); `error` says why.
bool canOpenWindow(std::string* error);
// Runs until the window is closed (its close button, Ctrl+Q, or Escape on the title with the
// child lock off) or a stop signal arrives, a replay included; returns the exit status: 0
// when closed, 128 + the signal's number for a signal, 1 for a recording that
// could not be written, 2 for a replay that failed (a shot or dump not written).
int runWindow(Driver& driver, const DriverOptions& options, const WindowOptions& window);

}  // namespace cradle
