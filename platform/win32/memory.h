// Windows-style global memory blocks. Movable blocks are locked to get their
// address; a handle stays valid across GlobalReAlloc of an unlocked block.
#pragma once

#include <cstddef>

#include "platform/win32/types.h"

namespace win32 {

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

// Null when the size cannot be had (sizes above 256 MiB are refused, so a
// corrupt header cannot ask for the machine's whole memory).
HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes);
HGLOBAL GlobalReAlloc(HGLOBAL block, std::size_t bytes, UINT flags);
void* GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
// Null on success, the block on failure, as the system answers.
HGLOBAL GlobalFree(HGLOBAL block);
std::size_t GlobalSize(HGLOBAL block);
// The handle of a fixed block from its address (GlobalHandle).
HGLOBAL GlobalHandle(const void* address);

struct MEMORYSTATUS {
  std::size_t dwTotalPhys = 0;
  // What the system can give without swapping.
  std::size_t dwAvailPhys = 0;
};
void GlobalMemoryStatus(MEMORYSTATUS* status);

// Blocks currently allocated: tests use it to show nothing leaks.
std::size_t globalBlocksInUse();

}  // namespace win32
