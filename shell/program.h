// Program entry, command line, start-up, the frame loop and shut-down.
#pragma once

#include "platform/win32/types.h"

// The game's entry point, called by app/ once the host is set up.
// Returns the exit code.
int gameMain(win32::HINSTANCE instance, const char* commandLine, int showCommand);

void parseCommandLine(const char* text);
int startUp(win32::HINSTANCE instance, int showCommand);
int runFrameLoop();
void shutDown();
// The application's window procedure, registered with the display library.
win32::LRESULT shellWindowProc(win32::HWND window, win32::UINT message, win32::WPARAM wParam,
                               win32::LPARAM lParam);
