// Replaces a file so that a crash or a full disk never leaves it half
// written: the new content goes to a temporary file in the same folder,
// which is synced and renamed over the old one. A symbolic link keeps
// pointing where it did (its target is replaced), and the old file's
// permission bits are kept.
#pragma once

#include <string>

struct WriteOutcome {
  int error = 0;  // errno of the step that failed; 0 when the file is whole
  bool ok() const { return error == 0; }
};

// On failure the old file is as it was and no temporary file is left. A
// folder that cannot take a temporary file but holds a writable file gets
// the file rewritten in place. Temporary files left by writers that died
// are removed.
WriteOutcome replaceFileSafely(const std::string& path, const std::string& content);

// The system's words for an errno value.
std::string systemErrorText(int error);

// True when a file (or anything else) is at path; a link counts by its target.
bool fileExists(const std::string& path);
