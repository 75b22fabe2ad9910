/*
 * Finds where each colour channel sits in a pixel from its bit mask, and decides whether a surface
 * format is one the drawing code handles.
 */
#include "display/pixel_format.h"

bool analyseChannelMask(win32::DWORD mask, win32::DWORD& shift, win32::DWORD& bits) {
  shift = 0;
  bits = 0;
  if (mask == 0) return false;
  // For example, 0xF800 gives shift 11 then bits 5. A mask with a gap counts only its lowest run
  // of set bits.
  while ((mask & 1u) == 0) {
    mask >>= 1;
    ++shift;
  }
  while ((mask & 1u) != 0) {
    mask >>= 1;
    ++bits;
  }
  return true;
}

bool isUsablePixelFormat(const ddraw::DDPIXELFORMAT& format) {
  if ((format.dwFlags & ddraw::DDPF_PALETTEINDEXED8) != 0 || format.dwRGBBitCount != 16) return false;
  // Each channel must fit in a byte, as recolouring reads them as 8-bit values.
  for (win32::DWORD mask : {format.dwRBitMask, format.dwGBitMask, format.dwBBitMask}) {
    win32::DWORD shift = 0;
    win32::DWORD bits = 0;
    if (!analyseChannelMask(mask, shift, bits) || bits > 8) return false;
  }
  return true;
}
