// Opening a file descriptor the way OpenFile's style asks, on this system.
#pragma once

#include <string>

#include "platform/win32/types.h"

namespace win32 {

// A descriptor of a regular file opened in binary mode, not inherited by
// child processes; -1 with a Windows error code (2 not found, 5 access
// denied, 31 anything else) in `error`.
int openRegularFile(const std::string& path, UINT style, int& error);

// The Windows error code for an errno value.
WORD errorCodeOf(int error);

}  // namespace win32
