// A display over the fake host in a scratch directory, and small builders of
// bitmap files for the reader.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "display/display.h"
#include "display/display_context.h"
#include "platform/ddraw/ddraw.h"
#include "platform/ddraw/faults.h"
#include "platform/win32/windows.h"
#include "tests/support/fake_host.h"

namespace display_test {

// Leaves every message to the default processing, which accepts window creation.
inline win32::LRESULT quietWindowProc(win32::HWND window, win32::UINT message, win32::WPARAM wParam,
                                      win32::LPARAM lParam) {
  return win32::DefWindowProcA(window, message, wParam, lParam);
}

// One bitmap file: header fields that tests bend, palette and pixel bytes.
struct BmpSpec {
  int width = 4;
  int height = 4;  // negative: top-down
  int bitCount = 24;
  std::uint32_t clrUsed = 0;
  std::uint32_t sizeImage = 0;     // written as given
  bool fillSizeImage = true;       // write the true size into biSizeImage
  bool offBitsZero = false;
  std::uint32_t headerSize = 40;
  std::uint32_t compression = 0;
  std::vector<std::uint8_t> palette;  // BGRA quads
  // Pixel bytes, rows as stored in the file (padded by the caller).
  std::vector<std::uint8_t> bits;
  std::size_t truncateTo = 0;  // 0: whole file
  const char* magic = "BM";
};

inline std::size_t rowBytes(int width, int bitCount) { return ((static_cast<std::size_t>(bitCount) * width + 31) / 32) * 4; }

inline void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(v & 0xFF);
  out.push_back((v >> 8) & 0xFF);
}
inline void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

inline std::vector<std::uint8_t> buildBmp(const BmpSpec& bmp) {
  std::vector<std::uint8_t> out;
  const std::uint32_t offBits = 14 + bmp.headerSize + static_cast<std::uint32_t>(bmp.palette.size());
  out.push_back(bmp.magic[0]);
  out.push_back(bmp.magic[1]);
  put32(out, offBits + static_cast<std::uint32_t>(bmp.bits.size()));
  put16(out, 0);
  put16(out, 0);
  put32(out, bmp.offBitsZero ? 0 : offBits);
  put32(out, bmp.headerSize);
  put32(out, static_cast<std::uint32_t>(bmp.width));
  put32(out, static_cast<std::uint32_t>(bmp.height));
  put16(out, 1);
  put16(out, static_cast<std::uint32_t>(bmp.bitCount));
  put32(out, bmp.compression);
  put32(out, bmp.fillSizeImage ? static_cast<std::uint32_t>(bmp.bits.size()) : bmp.sizeImage);
  put32(out, 2835);
  put32(out, 2835);
  put32(out, bmp.clrUsed);
  put32(out, 0);
  for (std::uint32_t i = 40; i < bmp.headerSize; ++i) out.push_back(0);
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
  bmp.bits.assign(stride * height, 0);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = &bmp.bits[stride * (height - 1 - y)];
    for (int x = 0; x < width; ++x) {
      std::uint32_t c = rgb(x, y);
      row[x * 3 + 0] = c & 0xFF;          // blue
      row[x * 3 + 1] = (c >> 8) & 0xFF;   // green
      row[x * 3 + 2] = (c >> 16) & 0xFF;  // red
    }
  }
  return bmp;
}

inline void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<std::streamsize>(bytes.size()));
}

inline std::uint16_t pixelAt(ddraw::IDirectDrawSurface* surface, int x, int y) {
  ddraw::DDSURFACEDESC desc;
  desc.dwSize = ddraw::DDSURFACEDESC_SIZE;
  if (surface->Lock(nullptr, &desc, ddraw::DDLOCK_WAIT, nullptr) != ddraw::DD_OK) return 0xDEAD;
  auto* row = static_cast<std::uint8_t*>(desc.lpSurface) + y * desc.lPitch;
  std::uint16_t value = reinterpret_cast<std::uint16_t*>(row)[x];
  surface->Unlock(desc.lpSurface);
  return value;
}

inline void fillSurface(ddraw::IDirectDrawSurface* surface, const std::function<std::uint16_t(int, int)>& value) {
  ddraw::DDSURFACEDESC desc;
  desc.dwSize = ddraw::DDSURFACEDESC_SIZE;
  ASSERT_EQ(surface->Lock(nullptr, &desc, ddraw::DDLOCK_WAIT, nullptr), ddraw::DD_OK);
  for (int y = 0; y < static_cast<int>(desc.dwHeight); ++y) {
    auto* row = reinterpret_cast<std::uint16_t*>(static_cast<std::uint8_t*>(desc.lpSurface) + y * desc.lPitch);
    for (int x = 0; x < static_cast<int>(desc.dwWidth); ++x) row[x] = value(x, y);
  }
  surface->Unlock(desc.lpSurface);
}

class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ddraw::faults::clearAll();
    previous_ = std::filesystem::current_path();
    dir_ = std::filesystem::temp_directory_path() /
           ("wz_display_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_ / "dat");
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    releaseDisplay();
    if (mainWindow != nullptr && win32::IsWindow(mainWindow)) win32::DestroyWindow(mainWindow);
    mainWindow = nullptr;
    ddraw::faults::clearAll();
    setKeyedBlits(1);
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(dir_);
  }

  int start(win32::DWORD flags, host::PixelLayout layout = host::PixelLayout::Rgb565) {
    host_.fake.layout = layout;
    setAppWindowProc(quietWindowProc);
    int ok = initDisplay(nullptr, win32::SW_SHOW, 640, 480, 16, flags);
    if (ok) resetClip();
    return ok;
  }

  testing_support::FakeHostScope host_;
  std::filesystem::path previous_;
  std::filesystem::path dir_;
};

}  // namespace display_test
