// The display library's one state record. Every library operation works on
// the active context, which the global instance makes itself at start-up.
#pragma once

#include "platform/ddraw/ddraw.h"
#include "platform/win32/types.h"

struct DisplayContext {
  DisplayContext();
  virtual ~DisplayContext();
  DisplayContext(const DisplayContext&) = delete;
  DisplayContext& operator=(const DisplayContext&) = delete;

  // Releases the DirectDraw object and the primary surface with its back
  // buffer (releaseDisplay). The fonts stay: they are the game's until the
  // context itself goes.
  void releaseSurfaces();

  ddraw::IDirectDraw* directDraw = nullptr;
  ddraw::IDirectDrawSurface* primary = nullptr;
  ddraw::IDirectDrawSurface* backBuffer = nullptr;
  ddraw::DDCOLORKEY colourKey;
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
  win32::DWORD flags = 0;
  win32::WNDPROC appWindowProc = nullptr;
  win32::HFONT fonts[10] = {};
  win32::RECT clip;
  win32::COLORREF textColour = 0;
  win32::COLORREF textBackColour = 0;
  win32::DWORD blitFlags = 17;
  ddraw::DDPIXELFORMAT pixelFormat;
  win32::DWORD redShift = 0;
  win32::DWORD redBits = 0;
  win32::DWORD greenShift = 0;
  win32::DWORD greenBits = 0;
  win32::DWORD blueShift = 0;
  win32::DWORD blueBits = 0;
  ddraw::DDSURFACEDESC scratchDesc;
};

// The context all operations act on.
DisplayContext& display();
