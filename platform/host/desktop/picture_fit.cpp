/*
 * Computes the aspect-preserving, centred rectangle a picture fills in a window, and maps window
 * coordinates back to picture pixels with floor division and clamping.
 */
#include "platform/host/desktop/picture_fit.h"

#include <algorithm>

namespace host::desktop {

bool fitsUnscaled(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight) {
  if (pictureWidth <= 0 || pictureHeight <= 0) return false;
  if (windowWidth < pictureWidth || windowHeight < pictureHeight) return false;
  // Example: a 320x240 window and a 320x200 picture give true, since the widths match and the
  // window is not smaller either way.
  return windowWidth == pictureWidth || windowHeight == pictureHeight;
}

int centredEdge(int windowExtent, int pictureExtent) { return (windowExtent - pictureExtent) / 2; }

PictureRect letterbox(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight) {
  if (windowWidth <= 0 || windowHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0) {
    // Degenerate sizes give the picture's own size at the origin, with negative sizes clamped to
    // zero.
    return PictureRect{0, 0, std::max(pictureWidth, 0), std::max(pictureHeight, 0)};
  }
  // The tighter way limits; cross products in 64 bits, so that neither way
  // is stretched by a rounded ratio.
  long long width = windowWidth;
  long long height = windowHeight;
  // Example: window 1000x600, picture 320x200. 200000 exceeds 192000, so the height limits, and
  // the width becomes 600*320/200 = 960, centred at left 20.
  if (static_cast<long long>(windowWidth) * pictureHeight <= static_cast<long long>(windowHeight) * pictureWidth) {
    height = static_cast<long long>(windowWidth) * pictureHeight / pictureWidth;
  } else {
    width = static_cast<long long>(windowHeight) * pictureWidth / pictureHeight;
  }
  // At least one pixel each way, so the shown area is never empty.
  const int shownWidth = std::max(1, static_cast<int>(width));
  const int shownHeight = std::max(1, static_cast<int>(height));
  return PictureRect{centredEdge(windowWidth, shownWidth), centredEdge(windowHeight, shownHeight), shownWidth,
                     shownHeight};
}

PicturePoint windowToPicture(int x, int y, const PictureRect& shown, int pictureWidth, int pictureHeight) {
  if (pictureWidth <= 0 || pictureHeight <= 0) return {};
  const long long shownWidth = std::max(1, shown.width);
  const long long shownHeight = std::max(1, shown.height);
  // Floor division, so a pointer left of the picture does not round onto it.
  auto scale = [](long long offset, long long picture, long long shownExtent) {
    const long long product = offset * picture;
    // Example with the 960-wide picture at left 20: x = 19 gives product -320, rounded down to -1
    // and clamped to 0; x = 500 gives 480*320/960 = 160.
    return product >= 0 ? product / shownExtent : -((-product + shownExtent - 1) / shownExtent);
  };
  const long long px = scale(static_cast<long long>(x) - shown.left, pictureWidth, shownWidth);
  const long long py = scale(static_cast<long long>(y) - shown.top, pictureHeight, shownHeight);
  return PicturePoint{static_cast<int>(std::clamp<long long>(px, 0, pictureWidth - 1)),
                      static_cast<int>(std::clamp<long long>(py, 0, pictureHeight - 1))};
}

}  // namespace host::desktop
