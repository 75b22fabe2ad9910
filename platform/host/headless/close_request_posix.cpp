#include "platform/host/headless/close_request.h"

#include "platform/host/posix/quit_signals.h"

namespace headless {

void catchCloseRequests() { host::posix::catchQuitSignals(); }

bool closeRequested() { return host::posix::quitSignalled(); }

// A signal's handler does not wait: the process ends when the game does.
void closeRequestsDone() {}

}  // namespace headless
