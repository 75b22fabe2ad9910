/*
 * Maps a pointer position on the page to a pixel of the picture, clamping it to the nearest edge.
 */
#include "platform/host/web/canvas/page_mapping.h"

#include <algorithm>
#include <cmath>

namespace host::web {

namespace {
int toPicture(double page, double boxStart, double boxExtent, int pictureExtent) {
  if (!(boxExtent > 0) || pictureExtent <= 0) return 0;
  // With box left 100, width 200 and a picture 640 wide, page x 200 gives 320; page x 50 gives
  // -160, which is then clamped to 0.
  double scaled = std::floor((page - boxStart) * pictureExtent / boxExtent);
  // A NaN coordinate maps to 0 rather than reaching the cast.
  if (std::isnan(scaled)) return 0;
  return static_cast<int>(std::clamp(scaled, 0.0, static_cast<double>(pictureExtent - 1)));
}
}  // namespace

PicturePoint pictureFromPage(double pageX, double pageY, const PageBox& canvas, int pictureWidth,
                             int pictureHeight) {
  return {toPicture(pageX, canvas.left, canvas.width, pictureWidth),
          toPicture(pageY, canvas.top, canvas.height, pictureHeight)};
}

}  // namespace host::web
