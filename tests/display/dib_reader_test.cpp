/*
 * Tests the DIB reader, which loads a BMP file into a global memory block that begins with a
 * BITMAPINFOHEADER, followed by the colour table and then the pixel bits. Each test writes a file
 * built from a BmpSpec through the fixture, reads it back, locks the block to inspect it, and then
 * unlocks and frees it. The tests check the header fields the reader fills in and where the bits
 * land. Broken files must give null with no message box and no leaked global block, while a
 * missing file shows one message. Under the address sanitizer, a hook records the largest
 * allocation, so a short file claiming a huge image can be shown to be refused before memory is
 * taken.
 */
#include "display/dib_reader.h"

#include "display_fixture.h"
#include "platform/gdi/gdi.h"
#include "platform/win32/files.h"
#include "platform/win32/memory.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Either clang's __has_feature or GCC's __SANITIZE_ADDRESS__ can turn the hooks on. Both defining
// the macro to the same value is harmless.
#define WZ_ALLOCATION_HOOKS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define WZ_ALLOCATION_HOOKS 1
#endif

#ifdef WZ_ALLOCATION_HOOKS
#include <atomic>

// From the address sanitizer's runtime (its header is not always installed).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                         void (*free_hook)(const volatile void*));
#endif

using namespace display_test;

namespace {

#ifdef WZ_ALLOCATION_HOOKS
// The largest allocation made while recording, through the sanitizer's hooks.
std::atomic<bool> recordingAllocations{false};
std::atomic<std::size_t> largestAllocation{0};

void noteAllocation(const volatile void*, std::size_t size) {
  if (!recordingAllocations) return;
  std::size_t seen = largestAllocation;
  // On failure, compare_exchange_weak reloads seen with the stored value, so the loop ends once
  // the stored maximum is at least size. For example, seen 100 and size 300 stores 300.
  while (size > seen && !largestAllocation.compare_exchange_weak(seen, size)) {
  }
}
void noteFree(const volatile void*) {}

bool installAllocationHooks() {
  // The function-local static installs the hooks once per process, and later calls return the
  // cached result. The hook call returns nonzero on success.
  static const bool installed = __sanitizer_install_malloc_and_free_hooks(noteAllocation, noteFree) != 0;
  return installed;
}
#endif

class DibReaderTest : public DisplayTest {
 protected:
  // Reads a built file; returns the block (null on failure).
  win32::HGLOBAL read(const BmpSpec& bmp) {
    // Every call overwrites the same file, so a case never sees the previous case's bytes.
    writeFile("dat/test.bmp", buildBmp(bmp));
    return readDibFile("dat\\test.bmp");
  }
  const win32::BITMAPINFOHEADER* header(win32::HGLOBAL block) {
    // The returned pointer stays valid until release unlocks and frees the block.
    return static_cast<const win32::BITMAPINFOHEADER*>(win32::GlobalLock(block));
  }
  void release(win32::HGLOBAL block) {
    win32::GlobalUnlock(block);
    freeDib(block);
  }
};

TEST_F(DibReaderTest, TwentyFourBitHasNoColourTable) {
  BmpSpec bmp = picture24(3, 2, [](int x, int y) { return static_cast<std::uint32_t>(x * 10 + y); });
  win32::HGLOBAL block = read(bmp);
  ASSERT_NE(block, nullptr);
  const auto* h = header(block);
  EXPECT_EQ(h->biClrUsed, 0u);
  EXPECT_EQ(dibWidth(h), 3);
  EXPECT_EQ(dibHeight(h), 2);
  EXPECT_EQ(dibColourCount(h), 0);
  // 40 is the size of BITMAPINFOHEADER. At 24 bits there is no colour table, so the bits follow
  // the header directly.
  EXPECT_EQ(dibBits(h), reinterpret_cast<const std::uint8_t*>(h) + 40);
  EXPECT_EQ(0, std::memcmp(dibBits(h), bmp.bits.data(), bmp.bits.size()));
  release(block);
  EXPECT_TRUE(host_.fake.messageBoxes.empty());
}

TEST_F(DibReaderTest, PalettedFilesFillInColourCountAndSize) {
  struct Case {
    int bitCount, width, height;
    std::uint32_t clrUsed;
    std::uint16_t expectedColours;
    std::uint32_t expectedSize;
  };
  // Rows are padded to 4 bytes. Width 5 at 8 bits gives 8 bytes, times 3 rows is 24. Width 17 at 1
  // bit is 3 bytes, padded to 4, times 2 rows is 8. Width 4 with 3 colours used gives 4 bytes
  // times 4 rows, which is 16.
  const Case cases[] = {
      {8, 5, 3, 0, 256, 8 * 3},
      {4, 33, 10, 0, 16, 200},  // rows of 20 bytes
      {1, 17, 2, 0, 2, 8},
      {8, 4, 4, 3, 3, 16},
  };
  for (const Case& c : cases) {
    BmpSpec bmp;
    bmp.bitCount = c.bitCount;
    bmp.width = c.width;
    bmp.height = c.height;
    bmp.clrUsed = c.clrUsed;
    bmp.fillSizeImage = false;  // biSizeImage 0
    // Each table entry is 4 bytes: clrUsed entries when it is given, otherwise 2 to the power of
    // bitCount.
    bmp.palette.assign((c.clrUsed ? c.clrUsed : (1u << c.bitCount)) * 4, 0x40);
    bmp.bits.assign(rowBytes(c.width, c.bitCount) * c.height, 0x11);
    win32::HGLOBAL block = read(bmp);
    ASSERT_NE(block, nullptr) << c.bitCount << " bits";
    const auto* h = header(block);
    EXPECT_EQ(h->biClrUsed, c.expectedColours);
    EXPECT_EQ(h->biSizeImage, c.expectedSize);
    EXPECT_EQ(dibColourCount(h), c.expectedColours);
    EXPECT_EQ(paletteSize(h), c.expectedColours * 4);
    EXPECT_EQ(dibBits(h)[0], 0x11);
    // Byte 40 is the first colour table entry, so the table must be copied directly after the
    // header.
    EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(h)[40], 0x40) << "colour table follows the header";
    release(block);
  }
}

TEST_F(DibReaderTest, OffBitsZeroReadsBitsAfterTheTable) {
  BmpSpec bmp = picture24(2, 2, [](int x, int) { return x ? 0xFFFFFFu : 0x123456u; });
  // A zero bits offset forces the reader to find the pixels by header and table size instead of
  // the file header.
  bmp.offBitsZero = true;
  win32::HGLOBAL block = read(bmp);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(0, std::memcmp(dibBits(header(block)), bmp.bits.data(), bmp.bits.size()));
  release(block);
}

TEST_F(DibReaderTest, LargePixelDataIsReadInPiecesOf32767) {
  // 70000 bytes of pixels: 32767 + 32767 + 4466.
  BmpSpec bmp;
  bmp.bitCount = 8;
  // 700 is a multiple of 4, so the rows carry no padding and the pixels are exactly 700 × 100 =
  // 70000 bytes.
  bmp.width = 700;
  bmp.height = 100;
  bmp.palette.assign(1024, 0);
  bmp.bits.resize(70000);
  for (std::size_t i = 0; i < bmp.bits.size(); ++i) bmp.bits[i] = static_cast<std::uint8_t>(i * 7);
  writeFile("dat/big.bmp", buildBmp(bmp));

  win32::OFSTRUCT info;
  win32::HFILE file = win32::OpenFile("dat\\big.bmp", &info, win32::OF_READ);
  ASSERT_NE(file, win32::HFILE_ERROR);
  // The 14-byte file header, the 40-byte info header and the 1024-byte table of 256 four-byte
  // entries place the file at the first pixel.
  ASSERT_EQ(win32::_llseek(file, static_cast<win32::LONG>(14 + 40 + 1024), win32::FILE_BEGIN), 14 + 40 + 1024);
  std::vector<std::uint8_t> out(70000);
  // readChunks returns 1 on success. After this call the file is at its end, which is why the next
  // read of one byte fails.
  EXPECT_EQ(readChunks(file, out.data(), 70000), 1);
  EXPECT_EQ(out, bmp.bits);
  // Asking beyond the end fails.
  EXPECT_EQ(readChunks(file, out.data(), 1), 0);
  win32::_lclose(file);

  win32::HGLOBAL block = readDibFile("dat\\big.bmp");
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(0, std::memcmp(dibBits(header(block)), bmp.bits.data(), 70000));
  release(block);
}

TEST_F(DibReaderTest, MissingFileShowsFileNotFound) {
  EXPECT_EQ(readDibFile("dat\\nothing-here.bmp"), nullptr);
  ASSERT_EQ(host_.fake.messageBoxes.size(), 1u);
  EXPECT_EQ(host_.fake.messageBoxes[0].text, "File Not Found!");
  EXPECT_TRUE(host_.fake.messageBoxes[0].errorIcon);
  EXPECT_TRUE(host_.fake.pointerVisible) << "the arrow is back";
}

TEST_F(DibReaderTest, BrokenFilesFailQuietlyWithoutLeaks) {
  // Counting global blocks before the cases means each failing read must free anything it
  // allocated.
  const std::size_t blocksBefore = win32::globalBlocksInUse();
  BmpSpec good = picture24(8, 8, [](int, int) { return 0x808080u; });
  struct Case {
    const char* name;
    std::function<void(BmpSpec&)> bend;
  };
  // The good image is 8 × 8 at 24 bits, so its bits are 192 bytes. Cutting the file at 14 + 40 +
  // 50 stops inside them, and at 32 bits the same bits are too short for 8 rows of 32 bytes.
  const Case cases[] = {
      {"bad magic", [](BmpSpec& s) { s.magic = "MB"; }},
      {"ends in the file header", [](BmpSpec& s) { s.truncateTo = 10; }},
      {"ends in the info header", [](BmpSpec& s) { s.truncateTo = 30; }},
      {"ends in the pixels", [](BmpSpec& s) { s.truncateTo = 14 + 40 + 50; }},
      {"core header", [](BmpSpec& s) { s.headerSize = 12; }},
      {"header longer than any", [](BmpSpec& s) { s.headerSize = 128; }},
      {"header of 20 bytes", [](BmpSpec& s) { s.headerSize = 20; }},
      {"masks cut off by a 44-byte header", [](BmpSpec& s) { s.headerSize = 44; s.bitCount = 16; s.compression = 3; }},
      {"2 bits", [](BmpSpec& s) { s.bitCount = 2; }},
      {"32 bits, rows too short", [](BmpSpec& s) { s.bitCount = 32; }},
      {"runs at 24 bits", [](BmpSpec& s) { s.compression = 1; }},
      {"zero width", [](BmpSpec& s) { s.width = 0; }},
      {"huge size", [](BmpSpec& s) { s.width = 0x7FFFFFFF; s.height = 0x7FFFFFFF; s.fillSizeImage = false; }},
      {"image size too small", [](BmpSpec& s) { s.fillSizeImage = false; s.sizeImage = 10; }},
      {"colour table too big", [](BmpSpec& s) { s.bitCount = 8; s.clrUsed = 100000; }},
  };
  for (const Case& c : cases) {
    BmpSpec bmp = good;
    c.bend(bmp);
    EXPECT_EQ(read(bmp), nullptr) << c.name;
  }
  EXPECT_TRUE(host_.fake.messageBoxes.empty());
  EXPECT_EQ(win32::globalBlocksInUse(), blocksBefore);
}

// The header alone must not decide how much memory is taken: the pixels it
// claims have to be in the file first.
TEST_F(DibReaderTest, ShortFileClaimingALargeImageIsRefusedBeforeAllocating) {
  const std::size_t blocksBefore = win32::globalBlocksInUse();
  BmpSpec bmp = picture24(3, 2, [](int, int) { return 0x102030u; });
  bmp.fillSizeImage = false;
  // The real bits are two rows of 9 bytes padded to 12, so 24 bytes. That gives 14 + 40 + 24 = 78
  // bytes in the file.
  bmp.sizeImage = 0x08000018;  // 128 MiB in a file of 78 bytes
  writeFile("dat/test.bmp", buildBmp(bmp));
#ifdef WZ_ALLOCATION_HOOKS
  ASSERT_TRUE(installAllocationHooks());
  largestAllocation = 0;
  recordingAllocations = true;
#endif
  win32::HGLOBAL block = readDibFile("dat\\test.bmp");
#ifdef WZ_ALLOCATION_HOOKS
  recordingAllocations = false;
  // Anything at or above 64 KiB counts as memory taken on the header's word.
  EXPECT_LT(largestAllocation.load(), 64u * 1024) << "memory was taken for the claimed image";
#endif
  EXPECT_EQ(block, nullptr);
  if (block != nullptr) release(block);

  // Pixels placed by the offset beyond the file's end are not there either.
  BmpSpec beyond = picture24(3, 2, [](int, int) { return 0x102030u; });
  std::vector<std::uint8_t> bytes = buildBmp(beyond);
  const std::uint32_t offBits = static_cast<std::uint32_t>(bytes.size());
  // Bytes 10 to 13 of the file header hold the bits offset. Setting it to the file size puts the
  // pixels just past the end.
  std::memcpy(&bytes[10], &offBits, sizeof offBits);
  writeFile("dat/test.bmp", bytes);
  EXPECT_EQ(readDibFile("dat\\test.bmp"), nullptr);

  EXPECT_TRUE(host_.fake.messageBoxes.empty());
  EXPECT_EQ(win32::globalBlocksInUse(), blocksBefore);
}

TEST_F(DibReaderTest, NegativeHeightIsTopDown) {
  BmpSpec bmp;
  bmp.bitCount = 24;
  bmp.width = 2;
  bmp.height = -3;
  bmp.fillSizeImage = false;
  // Two pixels of 3 bytes are 6 bytes, padded to 8 per row, so the bits are 24 bytes in all.
  bmp.bits.assign(rowBytes(2, 24) * 3, 0x22);
  win32::HGLOBAL block = read(bmp);
  ASSERT_NE(block, nullptr);
  // The filled-in image size uses the height's magnitude, while dibHeight keeps the sign.
  EXPECT_EQ(header(block)->biSizeImage, rowBytes(2, 24) * 3);
  EXPECT_EQ(dibHeight(header(block)), -3);
  release(block);
}

TEST(DibErrors, MessagesByCode) {
  // Codes without their own text, such as 22 and -1, fall back to "Undefined Error!".
  const std::pair<int, const char*> cases[] = {
      {0, "Not a Windows DIB file!"}, {9, "StretchDIBits() failed!"}, {19, "File Not Found!"},
      {21, "General Error on call to DIB function"}, {22, "Undefined Error!"}, {-1, "Undefined Error!"},
  };
  for (const auto& [code, text] : cases) EXPECT_STREQ(dibErrorText(code), text) << code;
}

TEST_F(DibReaderTest, ShowDibErrorIsCaptionlessWithTheErrorIcon) {
  showDibError(22);
  ASSERT_EQ(host_.fake.messageBoxes.size(), 1u);
  EXPECT_EQ(host_.fake.messageBoxes[0].text, "Undefined Error!");
  EXPECT_TRUE(host_.fake.messageBoxes[0].errorIcon);
}

// A 12-byte core header uses 3-byte table entries, so 4 bits give 16 colours and 16 × 3 = 48
// bytes.
TEST(DibAccessors, CoreHeaderFields) {
  win32::BITMAPCOREHEADER core;
  core.bcSize = 12;
  core.bcWidth = 300;
  core.bcHeight = 200;
  core.bcBitCount = 4;
  EXPECT_EQ(dibWidth(&core), 300);
  EXPECT_EQ(dibHeight(&core), 200);
  EXPECT_EQ(dibColourCount(&core), 16);
  EXPECT_EQ(paletteSize(&core), 48);
}

}  // namespace
