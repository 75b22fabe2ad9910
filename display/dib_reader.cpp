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
constexpr DWORD kChunk = 32767;
// Beyond this a block cannot be had anyway; it keeps the sums below exact.
constexpr std::uint64_t kMaxPixelBytes = 256ull * 1024 * 1024;

bool isInfoHeader(const void* dib) { return static_cast<const BITMAPINFOHEADER*>(dib)->biSize == 40; }

HGLOBAL fail(HGLOBAL block) {
  GlobalUnlock(block);
  GlobalFree(block);
  return nullptr;
}

// Only uncompressed 1-, 4-, 8- and 24-bit pictures are drawn; anything else
// (16/32 bits, longer headers, compression, empty sizes) is refused here
// rather than misread later.
bool supported(const BITMAPINFOHEADER& header) {
  if (header.biSize != kInfoHeaderSize || header.biCompression != BI_RGB) return false;
  if (header.biBitCount != 1 && header.biBitCount != 4 && header.biBitCount != 8 && header.biBitCount != 24) {
    return false;
  }
  return header.biWidth > 0 && header.biHeight != 0;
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
  if (!supported(*header)) return fail(block);

  DWORD colours = header->biClrUsed;
  if (colours == 0) {
    colours = header->biBitCount == 24 ? 0 : (1u << header->biBitCount);
    header->biClrUsed = colours;
  }
  // A table beyond 256 entries describes nothing a pixel can index, and its
  // size would no longer fit the accessors' 16-bit arithmetic.
  if (colours > 256) return fail(block);

  const std::uint64_t rowBytes = ((static_cast<std::uint64_t>(header->biBitCount) * header->biWidth + 31) / 32) * 4;
  const std::int64_t rows = header->biHeight < 0 ? -static_cast<std::int64_t>(header->biHeight) : header->biHeight;
  const std::uint64_t needed = rowBytes * static_cast<std::uint64_t>(rows);
  if (needed > kMaxPixelBytes) return fail(block);
  if (header->biSizeImage == 0) header->biSizeImage = static_cast<DWORD>(needed);
  // Fewer bytes than the rows need would have GDI read past the block.
  if (header->biSizeImage < needed || header->biSizeImage > kMaxPixelBytes) return fail(block);

  const DWORD headerSize = header->biSize;
  const DWORD imageSize = header->biSizeImage;
  // The pixels must be in the file before memory is taken for them, or a
  // header alone could ask for any size up to the cap.
  const LONG here = _llseek(file, 0, FILE_CURRENT);
  const LONG end = _llseek(file, 0, FILE_END);
  if (here < 0 || end < 0 || _llseek(file, here, FILE_BEGIN) != here) return fail(block);
  const std::uint64_t tableEnd = std::min<std::uint64_t>(static_cast<std::uint64_t>(end),
                                                         static_cast<std::uint64_t>(here) + colours * 4);
  // An offset the seek below cannot reach leaves the bits after the table.
  const std::uint64_t bitsStart = offBits != 0 && static_cast<LONG>(offBits) >= 0 ? offBits : tableEnd;
  if (bitsStart > static_cast<std::uint64_t>(end) || static_cast<std::uint64_t>(end) - bitsStart < imageSize) {
    return fail(block);
  }
  GlobalUnlock(block);
  HGLOBAL resized = GlobalReAlloc(block, static_cast<std::size_t>(imageSize) + headerSize + colours * 4, 0);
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
  // A short colour table does not fail the read by itself.
  _lread(file, bytes + headerSize, colours * 4);
  if (offBits != 0) _llseek(file, static_cast<LONG>(offBits), FILE_BEGIN);
  if (!readChunks(file, bytes + headerSize + colours * 4, imageSize)) return fail(block);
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
  return static_cast<const std::uint8_t*>(dib) + headerSize + paletteSize(dib);
}

void freeDib(HGLOBAL dib) { GlobalFree(dib); }
