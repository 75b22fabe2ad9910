// Windows bitmap files read into one movable global block holding a packed
// DIB (header, colour table, pixel bits), and accessors into such a block.
#pragma once

#include <cstdint>

#include "platform/win32/types.h"

// Null when the file is missing (after "File Not Found!"), not a supported
// bitmap, ends early or does not fit into memory.
win32::HGLOBAL readDibFile(const char* fileName);
// From an open file; no message.
win32::HGLOBAL readDib(win32::HFILE file);
// Reads in pieces of at most 32767 bytes; 1 when every byte came.
int readChunks(win32::HFILE file, void* destination, win32::DWORD count);

win32::LONG dibWidth(const void* dib);
win32::LONG dibHeight(const void* dib);
win32::WORD dibColourCount(const void* dib);
win32::WORD paletteSize(const void* dib);
const std::uint8_t* dibBits(const void* dib);
void freeDib(win32::HGLOBAL dib);

// Shows the message of an error code in a captionless error box.
void showDibError(int code);
// The text showDibError shows for a code.
const char* dibErrorText(int code);
