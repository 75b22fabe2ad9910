/*
 * Combines the game's request, the player's choice of a desktop window, the picture and desktop
 * sizes and the scale text into one plan. A desktop window wins over full screen, and anything
 * else stays the game's own window.
 */
#include "platform/host/desktop/window_plan.h"

#include "platform/host/desktop/window_scale.h"

namespace host::desktop {

WindowPlan planWindow(bool gameAskedFullScreen, bool inDesktopWindow, int pictureWidth, int pictureHeight,
                      int desktopWidth, int desktopHeight, const char* scaleText) {
  WindowPlan plan;
  // Full screen already fills the desktop; the scale is for the game's window.
  plan.scale = gameAskedFullScreen ? 1 : windowScale(scaleText, pictureWidth, pictureHeight, desktopWidth, desktopHeight);
  // A 320x200 picture at scale 3 gives 960x600. With full screen asked the scale is 1, so a
  // desktop window then starts at the picture's size.
  plan.width = pictureWidth * plan.scale;
  plan.height = pictureHeight * plan.scale;
  if (inDesktopWindow) {
    plan.kind = WindowKind::Desktop;
  } else if (gameAskedFullScreen) {
    plan.kind = WindowKind::FullScreen;
    if (desktopWidth > 0 && desktopHeight > 0) {
      plan.width = desktopWidth;
      plan.height = desktopHeight;
    }
  }
  return plan;
}

}  // namespace host::desktop
