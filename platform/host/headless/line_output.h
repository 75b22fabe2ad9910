// The state lines and messages end in a bare line feed on every system, so
// that two builds of the same session print the same bytes.
#pragma once

namespace headless {

void useBareLineFeeds();

}  // namespace headless
