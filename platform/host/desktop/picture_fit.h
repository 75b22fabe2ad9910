// Where the picture stands when a window shows it without scaling.
#pragma once

namespace host::desktop {

// True when fitting the picture into the window, aspect kept, leaves it at
// its own size: the window is at least as large both ways and exactly as
// large one way. The rest of the window is a black border.
bool fitsUnscaled(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight);

// The picture's left (or top) edge when it is centred in the window; the
// same rounding as a renderer's letterbox, so the border does not move when
// the way of showing changes.
int centredEdge(int windowExtent, int pictureExtent);

}  // namespace host::desktop
