// A display over the fake host in a scratch folder, and small builders of
// bitmap files for the reader.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "display/display.h"
#include "display/display_context.h"
#include "platform/ddraw/ddraw.h"
#include "tests/doubles/ddraw_faults.h"
#include "platform/host/file_formats/bitmap_format.h"
#include "platform/host/file_formats/byte_file.h"
#include "platform/win32/windows.h"
#include "tests/support/fake_host.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/surfaces.h"

namespace display_test {

// Leaves every message to the default processing, which accepts window creation.
inline win32::LRESULT quietWindowProc(win32::HWND window, win32::UINT message, win32::WPARAM wParam,
                                      win32::LPARAM lParam) {
  // Installed by DisplayTest::start as the application's window procedure, so display start-up can
  // create its window without any handling of its own.
  return win32::DefWindowProcA(window, message, wParam, lParam);
}

// One bitmap file: header fields that tests bend, palette and pixel bytes.
struct BmpSpec {
  int width = 4;
  int height = 4;  // negative: top-down
  int bitCount = 24;
  // Copied into the header's clrUsed as given; buildBmp never derives it from the palette size.
  std::uint32_t clrUsed = 0;
  // Ignored unless fillSizeImage is false.
  std::uint32_t sizeImage = 0;     // written as given
  bool fillSizeImage = true;       // write the true size into biSizeImage
  // When set, the data offset is written as zero even though the palette and pixels still follow
  // the headers.
  bool offBitsZero = false;
  // Written as the info header size and counted into the data offset, so changing it moves the
  // offset the header claims.
  std::uint32_t headerSize = 40;
  std::uint32_t compression = 0;
  std::vector<std::uint8_t> palette;  // BGRA quads
  // Pixel bytes, rows as stored in the file (padded by the caller).
  std::vector<std::uint8_t> bits;
  // A value at or past the built length also leaves the file whole.
  std::size_t truncateTo = 0;  // 0: whole file
  const char* magic = "BM";
};

// Stride of one stored row as the file-format code computes it, so tests size rows the same way
// that code does.
inline std::size_t rowBytes(int width, int bitCount) { return file_formats::bitmapRowBytes(width, bitCount); }

// Starts from the plain headers for the spec's size, depth and palette and pixel byte counts, then
// overrides each field a test bends. It appends the palette and then the pixel bytes, and cuts the
// result if asked.
inline std::vector<std::uint8_t> buildBmp(const BmpSpec& bmp) {
  const auto paletteBytes = static_cast<std::uint32_t>(bmp.palette.size());
  const auto pixelBytes = static_cast<std::uint32_t>(bmp.bits.size());
  file_formats::BitmapHeaders headers = file_formats::plainBitmapHeaders(
      bmp.width, bmp.height, static_cast<std::uint16_t>(bmp.bitCount), paletteBytes, pixelBytes);
  headers.magic = bmp.magic;
  headers.infoSize = bmp.headerSize;
  // Recomputed from headerSize so the offset moves with a bent info header; for example,
  // headerSize 40 with a 16-colour palette (64 bytes) gives the file header size plus 104.
  headers.dataOffset = file_formats::BITMAP_FILE_HEADER_BYTES + bmp.headerSize + paletteBytes;
  // Computed before offBitsZero and truncation are applied, so a zeroed offset or a cut file still
  // claims the full size.
  headers.fileSize = headers.dataOffset + pixelBytes;
  if (bmp.offBitsZero) headers.dataOffset = 0;
  headers.compression = bmp.compression;
  // With fillSizeImage set, the value from plainBitmapHeaders stays.
  if (!bmp.fillSizeImage) headers.sizeImage = bmp.sizeImage;
  headers.clrUsed = bmp.clrUsed;
  std::vector<std::uint8_t> out;
  file_formats::putBitmapHeaders(out, headers);
  out.insert(out.end(), bmp.palette.begin(), bmp.palette.end());
  out.insert(out.end(), bmp.bits.begin(), bmp.bits.end());
  if (bmp.truncateTo != 0 && bmp.truncateTo < out.size()) out.resize(bmp.truncateTo);
  return out;
}

// A 24-bit picture from a colour function of (x, y), y from the top.
inline BmpSpec picture24(int width, int height, const std::function<std::uint32_t(int, int)>& rgb) {
  BmpSpec bmp;
  bmp.width = width;
  bmp.height = height;
  bmp.bitCount = 24;
  const std::size_t stride = rowBytes(width, 24);
  // Zeroed first so padding bytes past each row's last pixel stay zero.
  bmp.bits.assign(stride * height, 0);
  for (int y = 0; y < height; ++y) {
    // Rows are stored bottom-up, so top row y goes to stored row height - 1 - y; with height 4, y
    // = 0 fills the last stored row.
    std::uint8_t* row = &bmp.bits[stride * (height - 1 - y)];
    for (int x = 0; x < width; ++x) {
      std::uint32_t c = rgb(x, y);
      // The colour function returns 0xRRGGBB, and the file stores each pixel as blue, green, red.
      row[x * 3 + 0] = c & 0xFF;          // blue
      row[x * 3 + 1] = (c >> 8) & 0xFF;   // green
      row[x * 3 + 2] = (c >> 16) & 0xFF;  // red
    }
  }
  return bmp;
}

inline void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  // Parent folders are made first, so tests may name paths under folders that don't exist yet.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  file_formats::writeByteFile(path, bytes);
}

inline std::uint16_t pixelAt(ddraw::IDirectDrawSurface* surface, int x, int y) {
  testing_support::LockedPixels pixels(surface);
  // 0xDEAD stands for a failed lock, giving the caller's comparison something to fail on.
  return pixels.ok() ? pixels.at(x, y) : 0xDEAD;
}

inline void fillSurface(ddraw::IDirectDrawSurface* surface, const std::function<std::uint16_t(int, int)>& value) {
  testing_support::LockedPixels pixels(surface);
  // A fatal assertion here returns only from fillSurface; the calling test keeps running with the
  // surface unfilled.
  ASSERT_TRUE(pixels.ok());
  for (int y = 0; y < pixels.height(); ++y) {
    for (int x = 0; x < pixels.width(); ++x) pixels.at(x, y) = value(x, y);
  }
}

inline void setSourceKey(ddraw::IDirectDrawSurface* surface, ddraw::DWORD low, ddraw::DWORD high) {
  ddraw::DDCOLORKEY key;
  key.dwColorSpaceLowValue = low;
  key.dwColorSpaceHighValue = high;
  // Non-fatal, so a refused key is recorded and the caller carries on.
  EXPECT_EQ(surface->SetColorKey(ddraw::DDCKEY_SRCBLT, &key), ddraw::DD_OK);
}

// Every pixel of a surface, row after row.
inline std::vector<std::uint16_t> allPixels(ddraw::IDirectDrawSurface* surface) {
  testing_support::LockedPixels locked(surface);
  EXPECT_TRUE(locked.ok());
  std::vector<std::uint16_t> pixels;
  // Checking ok() in the loop condition returns an empty vector when the lock fails, after
  // EXPECT_TRUE has recorded it.
  for (int y = 0; locked.ok() && y < locked.height(); ++y) {
    pixels.insert(pixels.end(), locked.row(y), locked.row(y) + locked.width());
  }
  return pixels;
}

// A DirectDraw object over the fake host, for tests of its surfaces.
class DirectDrawFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // Injected faults are cleared before any DirectDraw call, so one left by an earlier test
    // cannot fail creation.
    ddraw::faults::clearAll();
    ASSERT_EQ(ddraw::DirectDrawCreate(nullptr, &dd_, nullptr), ddraw::DD_OK);
    ASSERT_EQ(dd_->SetCooperativeLevel(nullptr, ddraw::DDSCL_NORMAL), ddraw::DD_OK);
  }
  void TearDown() override { dd_->Release(); }
  // Creates an offscreen surface of the given size; the caller owns it and must release it.
  ddraw::IDirectDrawSurface* create(int w, int h) {
    ddraw::DDSURFACEDESC desc = testing_support::offscreenSurfaceDesc(w, h);
    ddraw::IDirectDrawSurface* surface = nullptr;
    EXPECT_EQ(dd_->CreateSurface(&desc, &surface, nullptr), ddraw::DD_OK);
    return surface;
  }

  // Constructed before SetUp runs, so the fake host is in place for every DirectDraw call the
  // fixture makes.
  testing_support::FakeHostScope host_;
  ddraw::IDirectDraw* dd_ = nullptr;
};

// A full-screen DirectDraw object in a 16 x 8 mode with a flipping primary
// and its back buffer.
class FlippingChainFixture : public ::testing::Test {
 protected:
  static constexpr int WIDTH = 16;
  static constexpr int HEIGHT = 8;
  void SetUp() override {
    ddraw::faults::clearAll();
    ASSERT_EQ(ddraw::DirectDrawCreate(nullptr, &dd_, nullptr), ddraw::DD_OK);
    // An integer turned into a window handle; no real window is created.
    const auto window = reinterpret_cast<win32::HWND>(1);
    ASSERT_EQ(dd_->SetCooperativeLevel(window, ddraw::DDSCL_EXCLUSIVE | ddraw::DDSCL_FULLSCREEN), ddraw::DD_OK);
    ASSERT_EQ(dd_->SetDisplayMode(WIDTH, HEIGHT, 16), ddraw::DD_OK);
    ddraw::DDSURFACEDESC desc;
    desc.dwSize = ddraw::DDSURFACEDESC_SIZE;
    desc.dwFlags = ddraw::DDSD_CAPS | ddraw::DDSD_BACKBUFFERCOUNT;
    // A complex flipping primary with one back buffer, made in one call.
    desc.ddsCaps.dwCaps = ddraw::DDSCAPS_PRIMARYSURFACE | ddraw::DDSCAPS_FLIP | ddraw::DDSCAPS_COMPLEX;
    desc.dwBackBufferCount = 1;
    ASSERT_EQ(dd_->CreateSurface(&desc, &primary_, nullptr), ddraw::DD_OK);
    ddraw::DDSCAPS backCaps;
    backCaps.dwCaps = ddraw::DDSCAPS_BACKBUFFER;
    // The back buffer is not created on its own; it is fetched from the primary's attachment.
    ASSERT_EQ(primary_->GetAttachedSurface(&backCaps, &back_), ddraw::DD_OK);
  }
  void TearDown() override {
    // Each pointer is checked because a failed assertion in SetUp leaves the later ones null; the
    // back buffer goes first and the DirectDraw object last.
    if (back_ != nullptr) back_->Release();
    if (primary_ != nullptr) primary_->Release();
    if (dd_ != nullptr) dd_->Release();
  }
  // A pixel of what the host is showing.
  std::uint16_t shown(int x, int y) const { return host_.fake.screenPixel(x, y); }

  testing_support::FakeHostScope host_;
  ddraw::IDirectDraw* dd_ = nullptr;
  ddraw::IDirectDrawSurface* primary_ = nullptr;
  ddraw::IDirectDrawSurface* back_ = nullptr;
};

class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ddraw::faults::clearAll();
    // Each test gets a dat folder inside its own scratch folder.
    std::filesystem::create_directories(folder_ / "dat");
  }
  void TearDown() override {
    // The display is released before its window is destroyed; then faults are cleared and keyed
    // blits set back to 1, so the next test starts from defaults.
    releaseDisplay();
    if (mainWindow != nullptr && win32::IsWindow(mainWindow)) win32::DestroyWindow(mainWindow);
    mainWindow = nullptr;
    ddraw::faults::clearAll();
    setKeyedBlits(1);
  }

  int start(win32::DWORD flags, host::PixelLayout layout = host::PixelLayout::Rgb565) {
    // The layout is set before initDisplay so the display starts with it.
    host_.fake.layout = layout;
    setAppWindowProc(quietWindowProc);
    // Always 640 x 480 at 16 bits; the clip is reset only when start-up succeeded, and
    // initDisplay's result is returned either way.
    int ok = initDisplay(nullptr, win32::SW_SHOW, 640, 480, 16, flags);
    if (ok) resetClip();
    return ok;
  }

  testing_support::FakeHostScope host_;
  testing_support::ScratchWorkingFolder folder_{"display"};
};

}  // namespace display_test
