// Windows-style file calls over POSIX. "\" in a name is a path separator.
#pragma once

#include <cstdio>
#include <string>

#include "platform/win32/types.h"

namespace win32 {

constexpr HFILE HFILE_ERROR = -1;
constexpr UINT OF_READ = 0x0000;
constexpr UINT OF_WRITE = 0x0001;
constexpr UINT OF_READWRITE = 0x0002;
constexpr UINT OF_CREATE = 0x1000;

constexpr int FILE_BEGIN = 0;
constexpr int FILE_CURRENT = 1;
constexpr int FILE_END = 2;

struct OFSTRUCT {
  BYTE cBytes = 0;
  BYTE fFixedDisk = 0;
  WORD nErrCode = 0;
  WORD reserved1 = 0;
  WORD reserved2 = 0;
  char szPathName[128] = {};
};

HFILE OpenFile(const char* fileName, OFSTRUCT* info, UINT style);
// Returns the number of bytes read, or HFILE_ERROR (as UINT) on failure.
UINT _lread(HFILE file, void* buffer, UINT count);
UINT _lwrite(HFILE file, const void* buffer, UINT count);
// Returns the new offset, or HFILE_ERROR.
LONG _llseek(HFILE file, LONG offset, int origin);
HFILE _lclose(HFILE file);

// The game's backslash names as a path of this system.
std::string nativePath(const char* fileName);

// A text stream to read a file the player's files are kept in. Opening never
// waits: a named pipe or a device would stall the game, so anything that is
// not a regular file is refused.
struct TextFileForReading {
  std::FILE* stream = nullptr;  // the caller closes it
  bool missing = false;         // there is no such file
  bool notAFile = false;        // a folder, a pipe or a device
  std::string problem;          // why it cannot be read, when it exists
};
TextFileForReading openTextFileForReading(const char* fileName);

// Gives a file another name; 0, or the errno of the failure.
int renameFile(const char* from, const char* to);
// True when anything has this name, a link that leads nowhere included.
bool nameIsTaken(const char* name);

}  // namespace win32
