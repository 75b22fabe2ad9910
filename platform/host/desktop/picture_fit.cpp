#include "platform/host/desktop/picture_fit.h"

namespace host::desktop {

bool fitsUnscaled(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight) {
  if (pictureWidth <= 0 || pictureHeight <= 0) return false;
  if (windowWidth < pictureWidth || windowHeight < pictureHeight) return false;
  return windowWidth == pictureWidth || windowHeight == pictureHeight;
}

int centredEdge(int windowExtent, int pictureExtent) { return (windowExtent - pictureExtent) / 2; }

}  // namespace host::desktop
