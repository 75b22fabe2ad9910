/*
 * A handler sets one flag for SIGHUP, SIGINT and SIGTERM, and quitSignalled reads that flag;
 * nothing ever clears it.
 */
#include "platform/host/sdl/quit_signals.h"

#include <csignal>
#include <initializer_list>

namespace host::sdl {

namespace {

volatile std::sig_atomic_t signalled = 0;

extern "C" void noteQuitSignal(int) { signalled = 1; }

}  // namespace

void catchQuitSignals() {
  for (int signalNumber : {SIGHUP, SIGINT, SIGTERM}) {
    struct sigaction current {};
    // A signal whose current action cannot be read is also left as it is.
    if (sigaction(signalNumber, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = noteQuitSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted waits return, so the request is seen at once.
    action.sa_flags = 0;
    sigaction(signalNumber, &action, nullptr);
  }
}

bool quitSignalled() { return signalled != 0; }

}  // namespace host::sdl
