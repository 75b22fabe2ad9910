#include "platform/host/headless/line_output.h"

namespace headless {

// POSIX streams never translate line ends.
void useBareLineFeeds() {}

}  // namespace headless
