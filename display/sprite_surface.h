// The bare-surface operations under SpriteImage: loading a bitmap into a
// surface, blank surfaces, reloading lost ones, clipping and drawing.
#pragma once

#include "platform/ddraw/ddraw.h"
#include "platform/win32/types.h"

int loadBitmapSurface(const char* fileName, ddraw::IDirectDrawSurface** surface, int videoMemory);
void createBlankSurface(int width, int height, ddraw::IDirectDrawSurface** surface);
int reloadIfLost(const char* fileName, ddraw::IDirectDrawSurface* surface);
// Whether any of an image of width x height is visible; if so, where it
// lands and which part.
bool clipImage(int width, int height, int x, int y, int topLeft, const win32::RECT& clip,
               win32::POINT& destination, win32::RECT& source);
// Draws `surface`, of width x height, with the context's clip and blit flags.
void blitImage(ddraw::IDirectDrawSurface* surface, int width, int height, int x, int y, int topLeft);
// Width and height from GetSurfaceDesc; 0 and 0 when it cannot be had.
void surfaceSize(ddraw::IDirectDrawSurface* surface, int& width, int& height);
