// Replaces a file so that a crash or a full disk never leaves it half
// written: the new content goes to a temporary file in the same folder,
// which is synced and renamed over the old one.
#pragma once

#include <string>

// False when any step failed; the old file is then untouched and the
// temporary file is gone.
bool replaceFileSafely(const std::string& path, const std::string& content);
