// Every kind of bitmap GDI draws gives the same picture: compressed runs,
// 16 and 32 bits a pixel with and without masks or a colour table. And a
// hostile run-length stream draws what it can and nothing outside.
#include <algorithm>
#include <bit>
#include <memory>
#include <string>
#include <utility>

#include "display/dib_reader.h"
#include "display/sprite_image.h"
#include "display/sprite_surface.h"
#include "display_fixture.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/pixel_codec.h"
#include "platform/win32/memory.h"

using namespace display_test;
using file_formats::put32;

namespace {

// Four colours whose channels survive 5 bits exactly, so every kind can
// carry them.
const std::uint32_t kColours[4] = {0x000000, 0xF88008, 0x10C8F0, 0xA02860};
constexpr int kWidth = 7;  // odd, and rows need padding in every kind
constexpr int kHeight = 5;

// Runs, single pixels and stretches of different ones.
int indexAt(int x, int y) { return x < 4 ? (x / 3 + y) % 4 : (x + y) % 4; }

std::uint16_t pixelOf(std::uint32_t rgb) {
  return win32::colourToPixelValue(host::PixelLayout::Rgb565, win32::RGB(static_cast<int>(rgb >> 16),
                                                                         static_cast<int>((rgb >> 8) & 0xFF),
                                                                         static_cast<int>(rgb & 0xFF)));
}

std::vector<std::uint8_t> quads() {
  std::vector<std::uint8_t> out;
  for (std::uint32_t c : kColours) {
    out.insert(out.end(), {static_cast<std::uint8_t>(c & 0xFF), static_cast<std::uint8_t>((c >> 8) & 0xFF),
                           static_cast<std::uint8_t>(c >> 16), 0});
  }
  return out;
}

// Rows bottom-up: runs of three or more as runs, other stretches of three
// or more copied as they are, shorter ones as short runs.
std::vector<std::uint8_t> encodeRle(int bits) {
  std::vector<std::uint8_t> out;
  auto pack = [bits](int a, int b) { return static_cast<std::uint8_t>(bits == 8 ? a : (a << 4) | b); };
  for (int y = kHeight - 1; y >= 0; --y) {
    int x = 0;
    while (x < kWidth) {
      int run = 1;
      while (x + run < kWidth && indexAt(x + run, y) == indexAt(x, y)) ++run;
      if (run >= 3) {
        out.insert(out.end(), {static_cast<std::uint8_t>(run), pack(indexAt(x, y), indexAt(x, y))});
        x += run;
        continue;
      }
      int copy = 1;
      while (x + copy < kWidth && !(x + copy + 2 < kWidth && indexAt(x + copy, y) == indexAt(x + copy + 1, y) &&
                                    indexAt(x + copy, y) == indexAt(x + copy + 2, y))) {
        ++copy;
      }
      if (copy < 3) {
        for (int i = 0; i < copy; ++i) out.insert(out.end(), {1, pack(indexAt(x + i, y), 0)});
      } else {
        out.insert(out.end(), {0, static_cast<std::uint8_t>(copy)});
        std::vector<std::uint8_t> literal;
        for (int i = 0; i < copy; i += bits == 8 ? 1 : 2) {
          literal.push_back(pack(indexAt(x + i, y), i + 1 < copy ? indexAt(x + i + 1, y) : 0));
        }
        if (literal.size() & 1) literal.push_back(0);
        out.insert(out.end(), literal.begin(), literal.end());
      }
      x += copy;
    }
    out.insert(out.end(), {0, static_cast<std::uint8_t>(y == 0 ? 1 : 0)});
  }
  return out;
}

// Uncompressed 16 or 32 bits, each colour put through its masks.
std::vector<std::uint8_t> encodeDirect(int bits, const std::uint32_t masks[3]) {
  std::vector<std::uint8_t> out;
  const std::size_t stride = rowBytes(kWidth, bits);
  for (int y = kHeight - 1; y >= 0; --y) {
    const std::size_t start = out.size();
    for (int x = 0; x < kWidth; ++x) {
      const std::uint32_t c = kColours[indexAt(x, y)];
      const int channel[3] = {static_cast<int>(c >> 16), static_cast<int>((c >> 8) & 0xFF), static_cast<int>(c & 0xFF)};
      std::uint32_t pixel = 0;
      for (int i = 0; i < 3; ++i) {
        const int shift = std::countr_zero(masks[i]);
        const int width = std::popcount(masks[i]);
        pixel |= (static_cast<std::uint32_t>(channel[i]) >> (8 - width)) << shift;
      }
      for (int b = 0; b < bits / 8; ++b) out.push_back(static_cast<std::uint8_t>(pixel >> (8 * b)));
    }
    out.resize(start + stride, 0);
  }
  return out;
}

std::vector<std::uint8_t> maskBytes(const std::uint32_t masks[3]) {
  std::vector<std::uint8_t> out;
  for (int i = 0; i < 3; ++i) put32(out, masks[i]);
  return out;
}

// A picture of the test's size in one kind; `table` is what stands between
// header and pixels in the file (masks, colour table).
BmpSpec pictureOfKind(int bits, std::uint32_t compression, std::uint32_t clrUsed, std::vector<std::uint8_t> table,
                      std::vector<std::uint8_t> pixels) {
  BmpSpec bmp;
  bmp.width = kWidth;
  bmp.height = kHeight;
  bmp.bitCount = bits;
  bmp.compression = compression;
  bmp.clrUsed = clrUsed;
  bmp.palette = std::move(table);
  bmp.bits = std::move(pixels);
  return bmp;
}

class BitmapKindsTest : public DisplayTest {
 protected:
  std::vector<std::uint16_t> loadPixels(const std::vector<std::uint8_t>& file) {
    writeFile("dat/kind.bmp", file);
    SpriteImage image;
    if (image.load("dat\\kind.bmp", 1) != 1) return {};
    std::vector<std::uint16_t> out;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) out.push_back(pixelAt(image.surface(), x, y));
    }
    return out;
  }
};

TEST_F(BitmapKindsTest, EveryKindDrawsTheTwentyFourBitPicture) {
  const std::uint32_t rgb555[3] = {0x7C00, 0x03E0, 0x001F};
  const std::uint32_t rgb565[3] = {0xF800, 0x07E0, 0x001F};
  const std::uint32_t rgb888[3] = {0xFF0000, 0x00FF00, 0x0000FF};
  const std::uint32_t bgr888[3] = {0x0000FF00, 0x00FF0000, 0xFF000000};
  struct Kind {
    const char* name;
    int bits;
    std::uint32_t compression;
    std::uint32_t clrUsed;
    std::vector<std::uint8_t> table;  // masks and colour table, as in the file
    std::vector<std::uint8_t> pixels;
    bool sizeImage = true;
    std::uint32_t headerSize = 40;  // longer: the masks move into the header
  };
  const BmpSpec reference = picture24(kWidth, kHeight, [](int x, int y) { return kColours[indexAt(x, y)]; });
  std::vector<std::uint8_t> maskedTable = maskBytes(rgb565);
  const std::vector<std::uint8_t> colourTable = quads();
  maskedTable.insert(maskedTable.end(), colourTable.begin(), colourTable.end());
  const Kind kinds[] = {
      {"rle8", 8, win32::BI_RLE8, 4, quads(), encodeRle(8)},
      {"rle8, image size 0", 8, win32::BI_RLE8, 0, [] { auto t = quads(); t.resize(1024, 0); return t; }(),
       encodeRle(8), false},
      {"rle4", 4, win32::BI_RLE4, 4, quads(), encodeRle(4)},
      {"16 bits 5-5-5", 16, win32::BI_RGB, 0, {}, encodeDirect(16, rgb555)},
      {"16 bits 5-5-5 with a colour table", 16, win32::BI_RGB, 4, quads(), encodeDirect(16, rgb555)},
      {"16 bits by masks", 16, win32::BI_BITFIELDS, 0, maskBytes(rgb565), encodeDirect(16, rgb565)},
      {"16 bits by masks with a colour table", 16, win32::BI_BITFIELDS, 4, maskedTable, encodeDirect(16, rgb565)},
      {"32 bits", 32, win32::BI_RGB, 0, {}, encodeDirect(32, rgb888)},
      {"32 bits with a colour table", 32, win32::BI_RGB, 4, quads(), encodeDirect(32, rgb888)},
      {"32 bits by masks", 32, win32::BI_BITFIELDS, 0, maskBytes(bgr888), encodeDirect(32, bgr888)},
      {"24 bits, 124-byte header", 24, win32::BI_RGB, 0, {}, reference.bits, true, 124},
      {"16 bits by masks, 108-byte header", 16, win32::BI_BITFIELDS, 0, maskBytes(rgb565), encodeDirect(16, rgb565),
       true, 108},
      {"16 bits by masks with a colour table, 124-byte header", 16, win32::BI_BITFIELDS, 4, maskedTable,
       encodeDirect(16, rgb565), true, 124},
      {"rle4, 108-byte header", 4, win32::BI_RLE4, 4, quads(), encodeRle(4), true, 108},
  };
  for (host::PixelLayout layout : {host::PixelLayout::Rgb565, host::PixelLayout::Rgb555}) {
    ASSERT_EQ(start(DISPLAY_WINDOWED, layout), 1);
    const std::vector<std::uint16_t> expected = loadPixels(buildBmp(reference));
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(kWidth * kHeight));
    for (const Kind& kind : kinds) {
      BmpSpec bmp = pictureOfKind(kind.bits, kind.compression, kind.clrUsed, kind.table, kind.pixels);
      bmp.fillSizeImage = kind.sizeImage;
      // The rest of a longer header goes where the writer puts the table,
      // after the masks it starts with.
      const std::size_t masksInHeader = kind.compression == win32::BI_BITFIELDS ? 12 : 0;
      bmp.palette.insert(bmp.palette.begin() + static_cast<std::ptrdiff_t>(masksInHeader),
                         kind.headerSize - 40 - (kind.headerSize > 40 ? masksInHeader : 0), 0);
      std::vector<std::uint8_t> file = buildBmp(bmp);
      std::memcpy(&file[14], &kind.headerSize, 4);
      EXPECT_EQ(loadPixels(file), expected) << kind.name;
    }
    releaseDisplay();
    win32::DestroyWindow(mainWindow);
    mainWindow = nullptr;
  }
  EXPECT_TRUE(host_.fake.messageBoxes.empty());
}

// The block of a masked picture: header, masks, colour table, bits.
TEST_F(BitmapKindsTest, MasksStandBeforeTheColourTableInTheBlock) {
  const std::uint32_t rgb565[3] = {0xF800, 0x07E0, 0x001F};
  BmpSpec bmp = pictureOfKind(16, win32::BI_BITFIELDS, 2, maskBytes(rgb565), encodeDirect(16, rgb565));
  bmp.palette.insert(bmp.palette.end(), 8, 0x55);
  writeFile("dat/masks.bmp", buildBmp(bmp));
  win32::HGLOBAL block = readDibFile("dat\\masks.bmp");
  ASSERT_NE(block, nullptr);
  const auto* dib = static_cast<const std::uint8_t*>(win32::GlobalLock(block));
  EXPECT_EQ(dibColourCount(dib), 2);
  EXPECT_EQ(0, std::memcmp(dib + 40, bmp.palette.data(), bmp.palette.size()));
  EXPECT_EQ(dibBits(dib), dib + 40 + 12 + 8);
  EXPECT_EQ(0, std::memcmp(dibBits(dib), bmp.bits.data(), bmp.bits.size()));
  win32::GlobalUnlock(block);
  freeDib(block);
}

// A compressed stream's size comes from what the file holds when the header
// gives none or more than there is; the block tells GDI where it ends.
TEST_F(BitmapKindsTest, CompressedSizeIsWhatTheFileHolds) {
  struct Case {
    const char* name;
    bool fill;
    std::uint32_t stated;
  };
  const Case cases[] = {{"stated", true, 0}, {"missing", false, 0}, {"beyond the file", false, 100000}};
  const std::vector<std::uint8_t> stream = encodeRle(8);
  for (const Case& c : cases) {
    BmpSpec bmp = pictureOfKind(8, win32::BI_RLE8, 4, quads(), stream);
    bmp.fillSizeImage = c.fill;
    bmp.sizeImage = c.stated;
    writeFile("dat/rle.bmp", buildBmp(bmp));
    win32::HGLOBAL block = readDibFile("dat\\rle.bmp");
    ASSERT_NE(block, nullptr) << c.name;
    const auto* dib = static_cast<const win32::BITMAPINFOHEADER*>(win32::GlobalLock(block));
    EXPECT_EQ(dib->biSizeImage, stream.size()) << c.name;
    EXPECT_EQ(win32::GlobalSize(block), 40 + 16 + stream.size()) << c.name;
    win32::GlobalUnlock(block);
    freeDib(block);
  }
}

TEST_F(BitmapKindsTest, KindsGdiCannotDrawAreRefused) {
  struct Case {
    const char* name;
    int bits;
    std::uint32_t compression;
    int height = kHeight;
  };
  const Case cases[] = {
      {"runs of 8 bits at 4 bits a pixel", 4, win32::BI_RLE8},
      {"runs of 4 bits at 8 bits a pixel", 8, win32::BI_RLE4},
      {"masks at 24 bits", 24, win32::BI_BITFIELDS},
      {"masks at 8 bits", 8, win32::BI_BITFIELDS},
      {"2 bits a pixel", 2, win32::BI_RGB},
      {"JPEG inside", 24, 4},
      {"PNG inside", 24, 5},
      {"compressed top-down", 8, win32::BI_RLE8, -kHeight},
  };
  const std::size_t blocksBefore = win32::globalBlocksInUse();
  for (const Case& c : cases) {
    BmpSpec bmp = pictureOfKind(c.bits, c.compression, 4, quads(), std::vector<std::uint8_t>(rowBytes(kWidth, 32) * kHeight));
    bmp.height = c.height;
    writeFile("dat/odd.bmp", buildBmp(bmp));
    EXPECT_EQ(readDibFile("dat\\odd.bmp"), nullptr) << c.name;
  }
  EXPECT_EQ(win32::globalBlocksInUse(), blocksBefore);
  EXPECT_TRUE(host_.fake.messageBoxes.empty());
}

// Two bytes of runs paint at most 255 pixels: a picture its stream could
// paint whole is read however large, one far larger than its stream (a few
// bytes asking for a surface of hundreds of megabytes) is refused. Pictures
// of a few megabytes are read whatever their stream: end-of-line marks make
// a sparse picture legitimately far larger than its stream.
TEST_F(BitmapKindsTest, CompressedPicturesNoStreamCouldPaintAreRefused) {
  // Every row painted by the longest runs, then the end mark.
  auto runsOnly = [](int width, int height) {
    std::vector<std::uint8_t> stream;
    for (int y = 0; y < height; ++y) {
      for (int left = width; left > 0; left -= 255) {
        stream.insert(stream.end(), {static_cast<std::uint8_t>(std::min(left, 255)), 0x11});
      }
      stream.insert(stream.end(), {0, 0});
    }
    stream.insert(stream.end(), {0, 1});
    return stream;
  };
  // A few pixels, then the end of the line.
  auto sparseLines = [](int height) {
    std::vector<std::uint8_t> stream;
    for (int y = 0; y < height; ++y) stream.insert(stream.end(), {10, 0x11, 0, 0});
    stream.insert(stream.end(), {0, 1});
    return stream;
  };
  const std::vector<std::uint8_t> endMarkOnly = {0, 1};
  struct Case {
    const char* name;
    int bits;
    int width;
    int height;
    std::vector<std::uint8_t> stream;
    bool read;
  };
  const Case cases[] = {
      {"8 bits painted by runs", 8, 2040, 1024, runsOnly(2040, 1024), true},
      {"4 bits painted by runs", 4, 4096, 1024, runsOnly(4096, 1024), true},
      {"64 KB of rows with only the end mark", 8, 256, 256, endMarkOnly, true},
      {"a megabyte of rows with only the end mark", 8, 1024, 1024, endMarkOnly, true},
      {"a sparse picture of 1600 x 1200, a few pixels a line", 8, 1600, 1200, sparseLines(1200), true},
      {"sixteen megabytes of rows with only the end mark", 8, 4096, 4096, endMarkOnly, false},
      {"a hundred megabytes of rows from a few runs", 8, 10246, 11520, runsOnly(10246, 1), false},
      {"4 bits, far more rows than the runs", 4, 16000, 16000, runsOnly(16000, 2), false},
  };
  const std::size_t blocksBefore = win32::globalBlocksInUse();
  for (const Case& c : cases) {
    BmpSpec bmp = pictureOfKind(c.bits, c.bits == 8 ? win32::BI_RLE8 : win32::BI_RLE4, 4, quads(), c.stream);
    bmp.width = c.width;
    bmp.height = c.height;
    writeFile("dat/large.bmp", buildBmp(bmp));
    win32::HGLOBAL block = readDibFile("dat\\large.bmp");
    EXPECT_EQ(block != nullptr, c.read) << c.name;
    if (block != nullptr) freeDib(block);
  }
  EXPECT_EQ(win32::globalBlocksInUse(), blocksBefore);
  EXPECT_TRUE(host_.fake.messageBoxes.empty());
}

// A colour table the file ends in the middle of: the entries it lacks are
// black, every time, rather than what the memory held before.
TEST_F(BitmapKindsTest, ColourTableCutShortReadsBlack) {
  ASSERT_EQ(start(DISPLAY_WINDOWED), 1);
  BmpSpec bmp;
  bmp.width = 4;
  bmp.height = 1;
  bmp.bitCount = 8;
  bmp.palette = {0, 0, 255, 0};  // entry 0 red; the file ends after the pixels
  bmp.bits = {0, 200, 255, 1};  // pixels indexing past the table's end, read over the pixels
  writeFile("dat/short.bmp", buildBmp(bmp));

  win32::HGLOBAL block = readDibFile("dat\\short.bmp");
  ASSERT_NE(block, nullptr);
  const auto* dib = static_cast<const std::uint8_t*>(win32::GlobalLock(block));
  EXPECT_EQ(dibColourCount(dib), 256);
  const std::uint8_t* table = dib + 40;
  EXPECT_EQ(0, std::memcmp(table, bmp.palette.data(), 4));
  EXPECT_EQ(0, std::memcmp(table + 4, bmp.bits.data(), 4)) << "the pixels, read as the table goes on";
  for (int i = 8; i < 1024; ++i) ASSERT_EQ(table[i], 0) << "table byte " << i;
  win32::GlobalUnlock(block);
  freeDib(block);

  SpriteImage image;
  ASSERT_EQ(image.load("dat\\short.bmp", 1), 1);
  EXPECT_EQ(pixelAt(image.surface(), 0, 0), 0xF800);
  EXPECT_EQ(pixelAt(image.surface(), 1, 0), 0);
  EXPECT_EQ(pixelAt(image.surface(), 2, 0), 0);
}

// Hostile streams drawn straight from a block of their exact size onto a
// surface filled with a marker: '.' in the expected rows is a pixel left as
// it was, a digit the colour index drawn. Rows are listed from the top.
TEST_F(BitmapKindsTest, HostileRunsDrawWhatTheyCanAndNothingOutside) {
  ASSERT_EQ(start(DISPLAY_WINDOWED), 1);
  struct Case {
    const char* name;
    int bits;
    std::vector<std::uint8_t> stream;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"run past the row", 8, {255, 1, 0, 0, 2, 2, 0, 1}, {"....", "22..", "1111"}},
      {"copy past the row", 8, {0, 6, 1, 2, 3, 1, 2, 3, 0, 1}, {"....", "....", "1231"}},
      {"nibble run past the row", 4, {9, 0x12, 0, 1}, {"....", "....", "1212"}},
      {"move past the right edge, then a run", 8, {0, 2, 200, 0, 3, 1, 0, 1}, {"....", "....", "...."}},
      {"move past the top", 8, {1, 3, 0, 2, 0, 200, 5, 2, 0, 1}, {"....", "....", "3..."}},
      {"line ends past the top", 8, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 1}, {"....", "....", "...."}},
      {"no end mark", 8, {2, 3, 0, 0, 1, 1}, {"....", "1...", "33.."}},
      {"ends inside a copy", 8, {0, 8, 1, 2}, {"....", "....", "12.."}},
      {"ends inside a move", 8, {1, 2, 0, 2, 1}, {"....", "....", "2..."}},
      {"ends after one byte", 8, {3}, {"....", "....", "...."}},
      {"nibble copy cut short", 4, {0, 7, 0x31}, {"....", "....", "31.."}},
      {"empty", 8, {}, {"....", "....", "...."}},
  };
  constexpr std::uint16_t kMarker = 0x1234;
  ddraw::IDirectDrawSurface* surface = nullptr;
  createBlankSurface(6, 5, &surface);
  ASSERT_NE(surface, nullptr);
  for (const Case& c : cases) {
    fillSurface(surface, [](int, int) { return kMarker; });
    // The header and table in one block, the stream in another of its exact size.
    std::vector<std::uint8_t> info(40 + 16, 0);
    win32::BITMAPINFOHEADER header;
    header.biSize = 40;
    header.biWidth = 4;
    header.biHeight = 3;
    header.biPlanes = 1;
    header.biBitCount = static_cast<win32::WORD>(c.bits);
    header.biCompression = c.bits == 8 ? win32::BI_RLE8 : win32::BI_RLE4;
    header.biSizeImage = static_cast<win32::DWORD>(c.stream.size());
    header.biClrUsed = 4;
    std::memcpy(info.data(), &header, 40);
    const std::vector<std::uint8_t> colours = quads();
    std::memcpy(info.data() + 40, colours.data(), colours.size());
    auto stream = std::make_unique<std::uint8_t[]>(c.stream.size() + 1);  // never empty
    if (!c.stream.empty()) std::memcpy(stream.get(), c.stream.data(), c.stream.size());
    win32::HDC dc = nullptr;
    ASSERT_EQ(surface->GetDC(&dc), ddraw::DD_OK);
    // Placed one pixel in from the surface's corner, so writes outside the
    // picture would show in the border.
    win32::StretchDIBits(dc, 1, 1, 4, 3, 0, 0, 4, 3, stream.get(),
                         reinterpret_cast<const win32::BITMAPINFO*>(info.data()), win32::DIB_RGB_COLORS,
                         win32::SRCCOPY);
    surface->ReleaseDC(dc);
    for (int y = 0; y < 5; ++y) {
      for (int x = 0; x < 6; ++x) {
        const bool inside = x >= 1 && x <= 4 && y >= 1 && y <= 3;
        const char want = inside ? c.rows[static_cast<std::size_t>(y - 1)][static_cast<std::size_t>(x - 1)] : '.';
        const std::uint16_t expected = want == '.' ? kMarker : pixelOf(kColours[want - '0']);
        EXPECT_EQ(pixelAt(surface, x, y), expected) << c.name << " at " << x << "," << y;
      }
    }
  }
  surface->Release();
}

}  // namespace
