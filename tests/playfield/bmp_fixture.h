// Small solid bitmaps, so a test world has pictures of known sizes without
// the game's data.
#pragma once

#include "tests/support/media_files.h"

namespace playfield_test {
using testing_support::writeSolidBmp;
}  // namespace playfield_test
