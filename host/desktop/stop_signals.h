// SIGINT and SIGTERM ask a windowed game to stop at its next frame, replays included, so it
// closes its window and files and exits with 128 + the signal's number, as a shell reports a
// program the signal ended. Without a window the signals keep their default action, which
// ends the program at once.
#pragma once

namespace cradle {

// Installs the handlers; SDL is told to install none of its own.
void catchStopSignals();
// The signal caught, or 0.
int stopSignal();
// The exit status for the signal caught.
inline int stopStatus(int signal) {
  return 128 + signal;
}

}  // namespace cradle
