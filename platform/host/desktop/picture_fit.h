// Where the picture stands in a window larger than it (the letterbox), and
// where a pointer over the window points in the picture.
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

struct PictureRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PictureRect&) const = default;
};

// The largest picture of the game's aspect that fits the window, centred,
// with black bars on the rest.
PictureRect letterbox(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight);

struct PicturePoint {
  int x = 0;
  int y = 0;
  bool operator==(const PicturePoint&) const = default;
};

// A window position in the picture's own pixels; over a bar it belongs to
// the nearest edge.
PicturePoint windowToPicture(int x, int y, const PictureRect& shown, int pictureWidth, int pictureHeight);

}  // namespace host::desktop
