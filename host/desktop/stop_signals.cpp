#include "host/desktop/stop_signals.h"

#include <SDL.h>

#include <csignal>

namespace cradle {

namespace {

// A signal handler reaches nothing else: this flag is the one thing it writes.
volatile std::sig_atomic_t caught = 0;

void onStop(int signal) {
  caught = signal;
}

}  // namespace

void catchStopSignals() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  struct sigaction action = {};
  action.sa_handler = onStop;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

int stopSignal() {
  return int(caught);
}

}  // namespace cradle
