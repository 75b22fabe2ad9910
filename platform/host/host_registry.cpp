/*
 * Holds the process's single Host pointer; current aborts with a message when none has been set,
 * and currentOrNull lets callers check first.
 */
#include <cstdio>
#include <cstdlib>

#include "platform/host/host.h"

namespace host {

namespace {
Host* activeHost = nullptr;
}

Host& current() {
  if (activeHost == nullptr) {
    std::fputs("wuzzles: no host was set up\n", stderr);
    std::abort();
  }
  return *activeHost;
}

Host* currentOrNull() { return activeHost; }

void setCurrent(Host* host) { activeHost = host; }

}  // namespace host
