// The integer scale-up of the windowed picture, read from WUZZLES_SCALE.
#pragma once

namespace host::desktop {

// Parses the variable's text: a whole number from 1 to 8; anything else
// (missing, empty, trailing junk, out of range) gives 1.
int parseWindowScale(const char* text);

// parseWindowScale of scaleText, further limited so the window fits a
// desktop of the given size (0 = unknown size, no limit).
int windowScale(const char* scaleText, int width, int height, int desktopWidth, int desktopHeight);
// The same for WUZZLES_SCALE, further limited so the window fits a
// desktop of the given size (0 = unknown size, no limit).
int windowScaleFromEnvironment(int width, int height, int desktopWidth, int desktopHeight);

}  // namespace host::desktop
