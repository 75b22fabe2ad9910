// A drive held in memory. While it is in use, every file call of this layer
// (OpenFile and the calls on its handles, text files for reading, safe
// replacement, renaming and the existence tests) works on it and never on
// the disk. Names are the game's own, "\" or "/" alike. The fuzz targets hand
// the game's readers their input through it: the readers run exactly as on a
// file, without the cost of one.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "platform/win32/types.h"

namespace win32 {

// Switches the drive on or off; it starts empty either way.
void useMemoryDrive(bool inUse);
bool memoryDriveInUse();
// Creates or replaces a file on the drive.
void putMemoryFile(const char* name, std::string bytes);
// The file's bytes; nothing when the drive holds no file of that name.
std::optional<std::string> memoryFile(const char* name);
bool removeMemoryFile(const char* name);

// For the file calls of this layer. Paths are already native.
HFILE openMemoryFile(const std::string& path, UINT style, WORD& error);
bool isMemoryHandle(HFILE file);
UINT readMemoryFile(HFILE file, void* buffer, UINT count);
UINT writeMemoryFile(HFILE file, const void* buffer, UINT count);
LONG seekMemoryFile(HFILE file, LONG offset, int origin);
HFILE closeMemoryFile(HFILE file);
bool memoryFileExists(const std::string& path);
// 0, or ENOENT when there is no such file.
int renameMemoryFile(const std::string& from, const std::string& to);
// A stream reading the bytes it is given (open_file_*.cpp); null on failure.
std::FILE* streamOfBytes(std::string bytes);

}  // namespace win32
