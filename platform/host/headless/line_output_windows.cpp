#include "platform/host/headless/line_output.h"

#include <cstdio>

#include <fcntl.h>
#include <io.h>

namespace headless {

// The C runtime opens them in text mode, which writes "\r\n".
void useBareLineFeeds() {
  std::fflush(stdout);
  std::fflush(stderr);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

}  // namespace headless
