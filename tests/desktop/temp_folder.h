// The desktop tests' folders are the shared scratch folders.
#pragma once

#include "tests/support/scratch_folder.h"

using TempFolder = testing_support::ScratchFolder;
