#include "platform/host/posix/quit_signals.h"

#include <atomic>
#include <csignal>
#include <initializer_list>

namespace host::posix {

namespace {

// Read from a dialog's watching thread too; a lock-free atomic is safe in a
// signal handler.
std::atomic<bool> signalled{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void noteQuitSignal(int) { signalled.store(true); }

}  // namespace

void catchQuitSignals() {
  for (int signalNumber : {SIGHUP, SIGINT, SIGTERM}) {
    struct sigaction current {};
    if (sigaction(signalNumber, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = noteQuitSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted waits return, so the request is seen at once.
    action.sa_flags = 0;
    sigaction(signalNumber, &action, nullptr);
  }
}

bool quitSignalled() { return signalled.load(); }

}  // namespace host::posix
