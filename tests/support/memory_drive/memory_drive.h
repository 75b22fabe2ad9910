// A drive held in memory, for the fuzz targets and the tests. A program
// linked with wz_memory_drive has no disk behind the file layer: every file
// call of platform/win32 (OpenFile and the calls on its handles, text files
// for reading, safe replacement, renaming and the existence tests) works on
// this drive, which stands in for files.cpp and file_replace.cpp at link
// time. Names are the game's own, "\" or "/" alike. The game's readers run
// exactly as on a file, without the cost of one.
#pragma once

#include <optional>
#include <string>

namespace memory_drive {

// Removes every file; handles still open stay readable.
void empty();
// Creates or replaces a file.
void put(const char* name, std::string bytes);
// The file's bytes; nothing when the drive holds no file of that name.
std::optional<std::string> bytesOf(const char* name);
bool remove(const char* name);

}  // namespace memory_drive
