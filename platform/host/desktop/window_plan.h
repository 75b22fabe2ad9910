// The window a desktop host makes for the game. The game asks for full
// screen or for its own borderless window at the picture's size; the player
// may ask (--window, Alt+Enter) for a normal desktop window instead, and
// WUZZLES_SCALE makes a window the game asked for larger. The game's mode is
// the same whichever window shows it.
#pragma once

namespace host::desktop {

enum class WindowKind {
  FullScreen,  // borderless over the whole desktop, the picture scaled into it
  GameWindow,  // borderless at the top-left, the picture times the scale
  Desktop,     // captioned, resizable and centred; the picture scaled to fit
};

struct WindowPlan {
  WindowKind kind = WindowKind::GameWindow;
  int width = 0;  // the window's client area
  int height = 0;
  int scale = 1;
  bool operator==(const WindowPlan&) const = default;
};

// scaleText: WUZZLES_SCALE's value (null when unset). A desktop size of 0 is
// unknown.
WindowPlan planWindow(bool gameAskedFullScreen, bool inDesktopWindow, int pictureWidth, int pictureHeight,
                      int desktopWidth, int desktopHeight, const char* scaleText);

}  // namespace host::desktop
