// Shared by the fuzz targets that read files: the game's readers take their
// input from the memory drive the targets are linked with
// (tests/support/memory_drive), under the game's own file names, so nothing
// touches the disk and the readers run exactly as on a file.
#pragma once

#include <cstdint>
#include <string>

#include "display/display.h"
#include "platform/host/file_formats/bitmap_format.h"
#include "platform/win32/windows.h"
#include "tests/support/fake_host.h"
#include "tests/support/memory_drive/memory_drive.h"

namespace fuzz_support {

inline std::string bytesOf(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// Empties the drive and puts the input on it.
inline void putInput(const char* name, const std::uint8_t* data, std::size_t size) {
  memory_drive::empty();
  memory_drive::put(name, bytesOf(data, size));
}

// A tiny grey picture under the name, so what loads it paints cheaply.
inline void putGreyPicture(const char* name) {
  static const file_formats::Bytes picture = file_formats::encodeBmp24(8, 6, file_formats::Bytes(8 * 6 * 3, 0xC0));
  memory_drive::put(name, std::string(picture.begin(), picture.end()));
}

// Every picture a creature is drawn from.
inline void putCreaturePictures() {
  for (const char* name : {"dat/blob-base.bmp", "dat/eyes-ahead.bmp", "dat/eyes-left.bmp", "dat/eyes-right.bmp",
                           "dat/eyes-half.bmp", "dat/eyes-closed.bmp", "dat/mouth1.bmp", "dat/base-mask2.bmp",
                           "dat/base-mask3.bmp", "dat/base-mask4.bmp", "dat/base-mask5.bmp", "dat/base-mask6.bmp",
                           "dat/base-mask7.bmp", "dat/base-mask8.bmp"})
    putGreyPicture(name);
}

// A fake host made current, the game's window and display opened on it, and
// the memory drive emptied but for every picture a creature is drawn from. Null
// when there is no display.
inline testing_support::FakeHost* openDisplayWithCreaturePictures() {
  auto* fakeHost = new testing_support::FakeHost;
  host::setCurrent(fakeHost);
  setAppWindowProc([](win32::HWND window, win32::UINT message, win32::WPARAM wParam, win32::LPARAM lParam) {
    return win32::DefWindowProcA(window, message, wParam, lParam);
  });
  if (initDisplay(nullptr, win32::SW_SHOW, 640, 480, 16, DISPLAY_WINDOWED) != 1) return nullptr;
  memory_drive::empty();
  putCreaturePictures();
  return fakeHost;
}

}  // namespace fuzz_support
