/*
 * Turns WUZZLES_SCALE text into a whole-number scale, then lowers it until the scaled picture fits
 * the desktop; the environment variant only adds the getenv.
 */
#include "platform/host/desktop/window_scale.h"

#include <cstdlib>

namespace host::desktop {

namespace {
constexpr int kMaxScale = 8;
}

int parseWindowScale(const char* text) {
  if (text == nullptr || *text == '\0') return 1;
  int value = 0;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9') return 1;
    value = value * 10 + (*p - '0');
    // Rejecting as soon as the value passes 8 also keeps the sum from growing, so "08" is 8 but
    // "0009" gives 1.
    if (value > kMaxScale) return 1;
  }
  return value >= 1 ? value : 1;
}

int windowScale(const char* scaleText, int width, int height, int desktopWidth, int desktopHeight) {
  int scale = parseWindowScale(scaleText);
  if (width <= 0 || height <= 0 || desktopWidth <= 0 || desktopHeight <= 0) return scale;
  // A window larger than the desktop would hide part of the play field.
  while (scale > 1 && (width * scale > desktopWidth || height * scale > desktopHeight)) --scale;
  return scale;
}

int windowScaleFromEnvironment(int width, int height, int desktopWidth, int desktopHeight) {
  return windowScale(std::getenv("WUZZLES_SCALE"), width, height, desktopWidth, desktopHeight);
}

}  // namespace host::desktop
