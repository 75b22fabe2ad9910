// The display library's game-facing calls: set-up, presentation, clip,
// fills, fonts and text. All of them act on the one display context.
#pragma once

#include "platform/win32/types.h"

namespace ddraw {
class IDirectDrawSurface;
}

constexpr win32::DWORD DISPLAY_FLIP = 1;
constexpr win32::DWORD DISPLAY_COPY = 2;
constexpr win32::DWORD DISPLAY_NO_BACK_BUFFER = 4;
constexpr win32::DWORD DISPLAY_WINDOWED = 8;
constexpr win32::DWORD DISPLAY_TRANSPARENT_TEXT = 16;
constexpr win32::DWORD DISPLAY_NO_CURSOR = 32;

// The title initDisplay gives the main window.
constexpr const char* DISPLAY_WINDOW_TITLE = "Tessel-V0.9-Window";

// The main window, set by initDisplay.
extern win32::HWND mainWindow;

void setAppWindowProc(win32::WNDPROC procedure);
win32::LRESULT libraryWindowProc(win32::HWND window, win32::UINT message, win32::WPARAM wParam,
                                 win32::LPARAM lParam);
int initDisplay(win32::HINSTANCE instance, int showCommand, int width, int height, int bitsPerPixel,
                win32::DWORD flags);
void releaseDisplay();
win32::HRESULT restoreLost();
ddraw::IDirectDrawSurface* drawTarget();
void present();
void setClip(int left, int top, int right, int bottom);
void resetClip();
void setKeyedBlits(int keyed);
win32::DWORD colourToPixel(ddraw::IDirectDrawSurface* surface, win32::COLORREF colour);
void fillClip(int red, int green, int blue);
void createFont(int slot, int height, const char* faceName, int weight);
void setTextColour(int red, int green, int blue);
void setTextBackColour(int red, int green, int blue);
void setTextTransparent(int on);
void drawText(int fontSlot, const char* text, int left, int top, int right, int bottom,
              ddraw::IDirectDrawSurface* surface, win32::UINT format);
