/*
 * Checks two SDL helpers: `onScreenDrivers` filters a list of driver names down to those that show
 * a window and joins them with commas in their given order, and `noDisplayReason` builds the error
 * text from the display variables and SDL's error.
 */
#include <gtest/gtest.h>

#include "platform/host/sdl/video_driver.h"

namespace {

using host::sdl::noDisplayReason;
using host::sdl::onScreenDrivers;

TEST(VideoDriver, OnlyDriversThatShowAWindowAreTriedInSdlsOrder) {
  // "offscreen" and "dummy" are dropped whatever their case, and "evdev" is dropped as well; an
  // empty list comes back as an empty string.
  EXPECT_EQ(onScreenDrivers({"x11", "wayland", "KMSDRM", "offscreen", "dummy", "evdev"}), "x11,wayland,KMSDRM");
  EXPECT_EQ(onScreenDrivers({"Offscreen", "x11", "DUMMY"}), "x11");
  EXPECT_EQ(onScreenDrivers({"offscreen", "dummy"}), "");
}

struct ReasonCase {
  const char* display;
  const char* wayland;
  const char* sdlError;
  const char* reason;
};

TEST(VideoDriver, TheReasonNamesWhatWasTried) {
  const ReasonCase cases[] = {
      {nullptr, nullptr, "x11,wayland not available",
       "no display could be opened: neither DISPLAY nor WAYLAND_DISPLAY is set"},
      {"", "", "", "no display could be opened: neither DISPLAY nor WAYLAND_DISPLAY is set"},
      {":7", nullptr, "x11,wayland not available", "no display could be opened on DISPLAY=:7 (x11,wayland not available)"},
      {nullptr, "wayland-1", "", "no display could be opened on WAYLAND_DISPLAY=wayland-1"},
      {":0", "wayland-0", "boom", "no display could be opened on DISPLAY=:0 or WAYLAND_DISPLAY=wayland-0 (boom)"},
  };
  // Null and empty variables both count as unset, and an empty SDL error leaves out the
  // parenthesis.
  for (const auto& c : cases) EXPECT_EQ(noDisplayReason(c.display, c.wayland, c.sdlError), c.reason);
}

}  // namespace
