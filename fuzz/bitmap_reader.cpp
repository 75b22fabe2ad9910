// Bitmap files into the DIB reader, then through the accessors and GDI onto a
// small surface, and through the game's own surface loader.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "display/dib_reader.h"
#include "display/display.h"
#include "display/sprite_surface.h"
#include "fuzz/fuzz_support.h"
#include "platform/ddraw/ddraw.h"
#include "platform/gdi/gdi.h"
#include "platform/win32/memory.h"
#include "platform/win32/windows.h"
#include "tests/support/fake_host.h"

namespace {

// Kept so finding can print the message boxes raised before the abort.
testing_support::FakeHost* fakeHost = nullptr;

// Aborts, after printing what went wrong, so the fuzzer records the input as a failing case.
[[noreturn]] void finding(const char* what) {
  std::fprintf(stderr, "bitmap_reader: %s\n", what);
  if (fakeHost != nullptr) {
    for (const auto& box : fakeHost->messageBoxes) std::fprintf(stderr, "  message: %s\n", box.text.c_str());
  }
  std::abort();
}

// The block must hold every byte the header promises GDI.
void checkBlock(win32::HGLOBAL block, const void* dib) {
  const auto* header = static_cast<const win32::BITMAPINFOHEADER*>(dib);
  const win32::LONG width = dibWidth(dib);
  const win32::LONG height = dibHeight(dib);
  if (width <= 0 || height == 0) finding("accepted a picture without area");
  // Rows are counted by magnitude, because a negative height marks a top-down picture.
  const std::uint64_t rows = height < 0 ? -static_cast<std::int64_t>(height) : height;
  // Rows are padded to 4 bytes. For example, 24 bits at width 5 gives (120+31)/32*4 = 16 bytes.
  const std::uint64_t stride = ((static_cast<std::uint64_t>(header->biBitCount) * width + 31) / 32) * 4;
  const auto* start = static_cast<const std::uint8_t*>(dib);
  const std::uint64_t bitsOffset = static_cast<std::uint64_t>(dibBits(dib) - start);
  // A BI_BITFIELDS header is followed by three 4-byte masks before the colour table.
  const std::uint64_t masks = header->biCompression == win32::BI_BITFIELDS ? 12 : 0;
  if (bitsOffset != header->biSize + masks + paletteSize(dib)) finding("bits do not follow the colour table");
  // A compressed stream is as long as the header says; rows are what GDI reads otherwise.
  const bool compressed = header->biCompression == win32::BI_RLE8 || header->biCompression == win32::BI_RLE4;
  const std::uint64_t bitsBytes = compressed ? header->biSizeImage : stride * rows;
  if (bitsOffset + bitsBytes > win32::GlobalSize(block)) finding("pixel bits reach past the block");
  if (dibColourCount(dib) > 256) finding("more than 256 colours");
}

void drawOntoSmallSurface(const void* dib) {
  ddraw::IDirectDrawSurface* surface = nullptr;
  // A 16 by 16 target keeps drawing cheap whatever the picture's size, while GDI still reads the
  // bits.
  createBlankSurface(16, 16, &surface);
  if (surface == nullptr) finding("no scratch surface");
  win32::HDC dc = nullptr;
  if (surface->GetDC(&dc) == ddraw::DD_OK) {
    const int width = dibWidth(dib);
    const int height = dibHeight(dib) < 0 ? -dibHeight(dib) : dibHeight(dib);
    win32::StretchDIBits(dc, 0, 0, width, height, 0, 0, width, height, dibBits(dib),
                         static_cast<const win32::BITMAPINFO*>(dib), win32::DIB_RGB_COLORS, win32::SRCCOPY);
    // Shrunk and shifted too, so the scaling and clipping paths see the bits.
    win32::StretchDIBits(dc, -3, 2, 7, 5, 1, 1, width, height, dibBits(dib),
                         static_cast<const win32::BITMAPINFO*>(dib), win32::DIB_RGB_COLORS, win32::SRCCOPY);
    surface->ReleaseDC(dc);
  }
  surface->Release();
}

}  // namespace

// The display, host and creature pictures are set up once and shared by every input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fakeHost = fuzz_support::openDisplayWithCreaturePictures();
  if (fakeHost == nullptr) finding("no display");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The count is taken first, so any block left allocated by the reader or the loader shows as a
  // leak.
  const std::size_t blocksBefore = win32::globalBlocksInUse();
  fuzz_support::putInput("dat/fuzz.bmp", data, size);

  // Read under the game's backslash form of the name that putInput stored with a forward slash.
  win32::HGLOBAL block = readDibFile("dat\\fuzz.bmp");
  if (block != nullptr) {
    const void* dib = win32::GlobalLock(block);
    if (dib == nullptr) finding("returned block does not lock");
    checkBlock(block, dib);
    drawOntoSmallSurface(dib);
    win32::GlobalUnlock(block);
    freeDib(block);
  }

  ddraw::IDirectDrawSurface* surface = nullptr;
  // The loader must agree with the reader: a success needs a surface and a file the reader also
  // accepted.
  if (loadBitmapSurface("dat\\fuzz.bmp", &surface, 0) == 1) {
    if (surface == nullptr) finding("loader succeeded without a surface");
    // Only the pointer's value is compared here; the block itself was already freed above.
    if (block == nullptr) finding("loader read a file the reader refused");
    surface->Release();
  }

  if (win32::globalBlocksInUse() != blocksBefore) finding("global blocks leaked");
  // An existing file never reports "not found".
  if (!fakeHost->messageBoxes.empty()) finding("message box for a file that exists");
  return 0;
}
