// The file calls of this layer on the disk of this system.
#pragma once

#include <string>

#include "platform/win32/file_replace.h"
#include "platform/win32/types.h"

namespace win32 {

// A descriptor of a regular file opened in binary mode, not inherited by
// child processes; -1 with a Windows error code (2 not found, 5 access
// denied, 31 anything else) in `error`.
int openRegularFile(const std::string& path, UINT style, int& error);

// openTextFileForReading on the disk.
struct TextFileForReading;
TextFileForReading openTextFileOnDisk(const char* fileName);

// The Windows error code for an errno value.
WORD errorCodeOf(int error);

}  // namespace win32

// replaceFileSafely and fileExists on the disk.
WriteOutcome replaceFileOnDisk(const std::string& path, const std::string& content);
bool fileExistsOnDisk(const std::string& path);
