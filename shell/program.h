// The shell's part of the program: the command line, the frame loop and the
// window procedure. Start-up and shut-down are the composition root's (app/).
#pragma once

#include "platform/win32/types.h"

void parseCommandLine(const char* text);
int runFrameLoop();
// The application's window procedure, registered with the display library.
win32::LRESULT shellWindowProc(win32::HWND window, win32::UINT message, win32::WPARAM wParam,
                               win32::LPARAM lParam);
