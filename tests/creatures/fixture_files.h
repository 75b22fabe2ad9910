// The creature tests write their pictures and sounds with the shared writers.
#pragma once

#include "tests/support/media_files.h"

namespace creature_test {
using testing_support::Rgb;
using testing_support::writeBmp;
using testing_support::writeWav;
}  // namespace creature_test
