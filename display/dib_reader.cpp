#include "display/dib_reader.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/gdi.h"
#include "platform/win32/files.h"
#include "platform/win32/memory.h"
#include "platform/win32/windows.h"

using namespace win32;

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::size_t kFirstBlockSize = kInfoHeaderSize + 256 * 4;
constexpr DWORD kLongestHeader = 124;
constexpr DWORD kChunk = 32767;
// Beyond this a block cannot be had anyway; it keeps the sums below exact.
constexpr std::uint64_t kMaxPixelBytes = 256ull * 1024 * 1024;
// Two bytes of a compressed stream paint at most 255 pixels, at most 255
// bytes of rows; moves and the end marks leave the rest unpainted, so a
// sparse picture can be far larger than its stream. The rows of a compressed
// picture may be this many times its stream, or, for the sparse ones, this
// size whatever the stream: far beyond any picture a 640 x 480 game shows.
constexpr std::uint64_t kRowBytesPerStreamByte = 128;
constexpr std::uint64_t kRowBytesOfAnyStream = 8 * 1024 * 1024;

bool isInfoHeader(const void* dib) { return static_cast<const BITMAPINFOHEADER*>(dib)->biSize == 40; }

HGLOBAL fail(HGLOBAL block) {
  GlobalUnlock(block);
  GlobalFree(block);
  return nullptr;
}

bool compressed(const BITMAPINFOHEADER& header) {
  return header.biCompression == BI_RLE8 || header.biCompression == BI_RLE4;
}

// Three masks stand between a 40-byte header and the colour table.
DWORD maskBytes(const BITMAPINFOHEADER& header) { return header.biCompression == BI_BITFIELDS ? 12 : 0; }

// The kinds GDI draws; anything else (other header sizes, JPEG or PNG inside,
// bit counts without a meaning, empty sizes) is refused here rather than
// misread later. Compressed pictures are bottom-up only.
bool supported(const BITMAPINFOHEADER& header) {
  if (header.biSize != kInfoHeaderSize) return false;
  const WORD bits = header.biBitCount;
  bool known = false;
  switch (header.biCompression) {
    case BI_RGB: known = bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32; break;
    case BI_RLE8: known = bits == 8; break;
    case BI_RLE4: known = bits == 4; break;
    case BI_BITFIELDS: known = bits == 16 || bits == 32; break;
    default: break;
  }
  if (!known) return false;
  return header.biWidth > 0 && (compressed(header) ? header.biHeight > 0 : header.biHeight != 0);
}

}  // namespace

int readChunks(HFILE file, void* destination, DWORD count) {
  auto* out = static_cast<std::uint8_t*>(destination);
  while (count > 0) {
    DWORD piece = count < kChunk ? count : kChunk;
    if (_lread(file, out, piece) != piece) return 0;
    out += piece;
    count -= piece;
  }
  return 1;
}

HGLOBAL readDib(HFILE file) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, kFirstBlockSize);
  if (block == nullptr) return nullptr;
  auto* header = static_cast<BITMAPINFOHEADER*>(GlobalLock(block));
  if (header == nullptr) {
    GlobalFree(block);
    return nullptr;
  }

  std::uint8_t fileHeader[kFileHeaderSize];
  if (_lread(file, fileHeader, kFileHeaderSize) != kFileHeaderSize) return fail(block);
  const WORD type = static_cast<WORD>(fileHeader[0] | (fileHeader[1] << 8));
  DWORD offBits = 0;
  std::memcpy(&offBits, fileHeader + 10, sizeof offBits);
  if (type != 0x4D42) return fail(block);

  if (_lread(file, header, kInfoHeaderSize) != kInfoHeaderSize || header->biSize == 12) return fail(block);
  // Longer headers carry the masks in their next 12 bytes, then colour space
  // data that drawing does without: the block gets a 40-byte header with
  // the masks after it, as a short header has them.
  std::uint8_t headerMasks[12] = {};
  bool masksInHeader = false;
  if (header->biSize > kInfoHeaderSize) {
    if (header->biSize > kLongestHeader) return fail(block);
    std::uint8_t rest[kLongestHeader - kInfoHeaderSize];
    const DWORD restBytes = header->biSize - kInfoHeaderSize;
    if (_lread(file, rest, restBytes) != restBytes) return fail(block);
    masksInHeader = header->biCompression == BI_BITFIELDS;
    if (masksInHeader && restBytes < sizeof headerMasks) return fail(block);
    if (masksInHeader) std::memcpy(headerMasks, rest, sizeof headerMasks);
    header->biSize = kInfoHeaderSize;
  }
  if (!supported(*header)) return fail(block);

  DWORD colours = header->biClrUsed;
  if (colours == 0) {
    // 16, 24 and 32 bits a pixel need no table.
    colours = header->biBitCount > 8 ? 0 : (1u << header->biBitCount);
    header->biClrUsed = colours;
  }
  // A table beyond 256 entries describes nothing a pixel can index, and its
  // size would no longer fit the accessors' 16-bit arithmetic.
  if (colours > 256) return fail(block);
  const DWORD tableBytes = maskBytes(*header) + colours * 4;
  const DWORD tableInFile = tableBytes - (masksInHeader ? sizeof headerMasks : 0);

  // Compressed bits decode into rows of this size too: it bounds them.
  const std::uint64_t rowBytes = ((static_cast<std::uint64_t>(header->biBitCount) * header->biWidth + 31) / 32) * 4;
  const std::int64_t rows = header->biHeight < 0 ? -static_cast<std::int64_t>(header->biHeight) : header->biHeight;
  const std::uint64_t needed = rowBytes * static_cast<std::uint64_t>(rows);
  if (needed > kMaxPixelBytes) return fail(block);
  if (!compressed(*header)) {
    if (header->biSizeImage == 0) header->biSizeImage = static_cast<DWORD>(needed);
    // Fewer bytes than the rows need would have GDI read past the block.
    if (header->biSizeImage < needed || header->biSizeImage > kMaxPixelBytes) return fail(block);
  }

  const DWORD headerSize = header->biSize;
  // The pixels must be in the file before memory is taken for them, or a
  // header alone could ask for any size up to the cap.
  const LONG here = _llseek(file, 0, FILE_CURRENT);
  const LONG end = _llseek(file, 0, FILE_END);
  if (here < 0 || end < 0 || _llseek(file, here, FILE_BEGIN) != here) return fail(block);
  const std::uint64_t tableEnd = std::min<std::uint64_t>(static_cast<std::uint64_t>(end),
                                                         static_cast<std::uint64_t>(here) + tableInFile);
  // An offset the seek below cannot reach leaves the bits after the table.
  const std::uint64_t bitsStart = offBits != 0 && static_cast<LONG>(offBits) >= 0 ? offBits : tableEnd;
  if (bitsStart > static_cast<std::uint64_t>(end)) return fail(block);
  const std::uint64_t inFile = static_cast<std::uint64_t>(end) - bitsStart;
  if (compressed(*header)) {
    // The stream ends with its own mark: a size missing from the header, or
    // one larger than the file, is what the file holds. The block's size
    // then tells GDI where the stream stops.
    const std::uint64_t stated = header->biSizeImage != 0 ? header->biSizeImage : kMaxPixelBytes;
    header->biSizeImage = static_cast<DWORD>(std::min({stated, inFile, kMaxPixelBytes}));
    // A picture far larger than its stream could paint is damage, not a
    // picture: a few bytes must not cost a surface of any size to show.
    if (needed > std::max(kRowBytesOfAnyStream, header->biSizeImage * kRowBytesPerStreamByte)) return fail(block);
  }
  const DWORD imageSize = header->biSizeImage;
  if (inFile < imageSize) return fail(block);
  GlobalUnlock(block);
  HGLOBAL resized = GlobalReAlloc(block, static_cast<std::size_t>(imageSize) + headerSize + tableBytes, 0);
  if (resized == nullptr) {
    GlobalFree(block);
    return nullptr;
  }
  block = resized;
  auto* bytes = static_cast<std::uint8_t*>(GlobalLock(block));
  if (bytes == nullptr) {
    GlobalFree(block);
    return nullptr;
  }
  // A short colour table does not fail the read by itself; what the file
  // lacks reads black, the same every time.
  std::memset(bytes + headerSize, 0, tableBytes);
  if (masksInHeader) std::memcpy(bytes + headerSize, headerMasks, sizeof headerMasks);
  _lread(file, bytes + headerSize + (tableBytes - tableInFile), tableInFile);
  if (offBits != 0) _llseek(file, static_cast<LONG>(offBits), FILE_BEGIN);
  if (!readChunks(file, bytes + headerSize + tableBytes, imageSize)) return fail(block);
  GlobalUnlock(block);
  return block;
}

HGLOBAL readDibFile(const char* fileName) {
  SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  OFSTRUCT info;
  HFILE file = OpenFile(fileName, &info, OF_READ);
  if (file == HFILE_ERROR) {
    showDibError(19);
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    return nullptr;
  }
  HGLOBAL block = readDib(file);
  _lclose(file);
  SetCursor(LoadCursorA(nullptr, IDC_ARROW));
  return block;
}

LONG dibWidth(const void* dib) {
  if (isInfoHeader(dib)) return static_cast<const BITMAPINFOHEADER*>(dib)->biWidth;
  return static_cast<const BITMAPCOREHEADER*>(dib)->bcWidth;
}

LONG dibHeight(const void* dib) {
  if (isInfoHeader(dib)) return static_cast<const BITMAPINFOHEADER*>(dib)->biHeight;
  return static_cast<const BITMAPCOREHEADER*>(dib)->bcHeight;
}

WORD dibColourCount(const void* dib) {
  WORD bitCount = 0;
  if (isInfoHeader(dib)) {
    const auto* header = static_cast<const BITMAPINFOHEADER*>(dib);
    if (header->biClrUsed != 0) return static_cast<WORD>(header->biClrUsed);
    bitCount = header->biBitCount;
  } else {
    bitCount = static_cast<const BITMAPCOREHEADER*>(dib)->bcBitCount;
  }
  switch (bitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
  }
}

WORD paletteSize(const void* dib) {
  return static_cast<WORD>(dibColourCount(dib) * (isInfoHeader(dib) ? 4 : 3));
}

const std::uint8_t* dibBits(const void* dib) {
  const DWORD headerSize = *static_cast<const DWORD*>(dib);
  const DWORD masks = isInfoHeader(dib) ? maskBytes(*static_cast<const BITMAPINFOHEADER*>(dib)) : 0;
  return static_cast<const std::uint8_t*>(dib) + headerSize + masks + paletteSize(dib);
}

void freeDib(HGLOBAL dib) { GlobalFree(dib); }
