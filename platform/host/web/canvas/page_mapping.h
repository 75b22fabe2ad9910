// Where a pointer on the page falls in the game's picture. The canvas shows
// the whole picture scaled into its box on the page (aspect kept by the
// page's layout); a pointer outside the box lands on the nearest edge pixel,
// so a creature carried off the canvas follows along its border.
#pragma once

namespace host::web {

// The canvas's box in the page's CSS pixels (getBoundingClientRect).
struct PageBox {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

struct PicturePoint {
  int x = 0;
  int y = 0;
};

PicturePoint pictureFromPage(double pageX, double pageY, const PageBox& canvas, int pictureWidth,
                             int pictureHeight);

}  // namespace host::web
