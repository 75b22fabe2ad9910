// The composition root: builds the game's first mode over the display and
// sound, runs the shell's frame loop, and takes everything down again.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/types.h"

// The game's entry point, called by a program's main once the host is set
// up. Each egg file given hatches in once the game has started; when another
// copy plays in this folder, they are handed to it and hatch there instead.
// Returns the exit code.
int gameMain(win32::HINSTANCE instance, const char* commandLine, int showCommand,
             const std::vector<std::string>& eggFiles = {});

// The user's session is ending and the process ends as soon as the host's
// handler returns: the game runs on, from inside that handler, until the
// close the host queued ends it, and saves as a clean quit does. False (and
// nothing done) unless the game's frame loop is running. quitCode is the
// game's exit code.
bool quitForSessionEnd(int& quitCode);

// The picture the game draws, in pixels.
constexpr int PICTURE_WIDTH = 640;
constexpr int PICTURE_HEIGHT = 480;

int startUp(win32::HINSTANCE instance, int showCommand);
void shutDown();
