// Reading channel positions and widths out of a pixel format's masks.
#pragma once

#include "platform/ddraw/ddraw.h"

// Shift: zero bits below the lowest set bit; bits: the run of set bits from
// there. False for a zero mask, which describes no channel.
bool analyseChannelMask(win32::DWORD mask, win32::DWORD& shift, win32::DWORD& bits);

// True when the format is 16-bit RGB with three channel masks, the only
// kind the library can draw and recolour in.
bool isUsablePixelFormat(const ddraw::DDPIXELFORMAT& format);
