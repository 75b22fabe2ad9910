/*
 * Packs several RGBA pictures into one Windows icon file. Each picture is encoded first, as PNG
 * when wider than 128 and otherwise as a 32-bit bitmap with an AND mask; then come the 6-byte
 * header, one 16-byte entry per picture giving its size and offset, and the encoded pictures in
 * the same order. If any picture fails to encode, nothing is returned.
 */
#include "tools/datagen/ico_writer.h"

#include "tools/datagen/png_writer.h"

namespace datagen {

namespace {

constexpr int LARGEST_BITMAP = 128;
constexpr std::size_t DIRECTORY_SIZE = 6;
constexpr std::size_t ENTRY_SIZE = 16;

// Writes the low two bytes of value, low byte first.
void put16(std::vector<std::uint8_t>& out, unsigned value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}

// A 40-byte bitmap header of twice the height (picture, then mask), the
// pixels bottom row first as BGRA, then the mask: a set bit is transparent.
std::vector<std::uint8_t> iconBitmap(const RgbaImage& image) {
  const int w = image.width;
  const int h = image.height;
  // Mask rows are one bit per pixel padded to four bytes: 16 or 24 pixels give 4 bytes, 48 give 8.
  const std::size_t maskRow = static_cast<std::size_t>((w + 31) / 32 * 4);
  std::vector<std::uint8_t> out;
  put32(out, 40);
  put32(out, static_cast<std::uint32_t>(w));
  // The height counts the colour rows and the mask rows together.
  put32(out, static_cast<std::uint32_t>(2 * h));
  put16(out, 1);
  put16(out, 32);
  // Compression 0, followed by the byte size of the colour and mask data; the four zero fields
  // after it leave resolution and colour counts unset.
  put32(out, 0);
  put32(out, static_cast<std::uint32_t>(static_cast<std::size_t>(w * h * 4) + maskRow * static_cast<std::size_t>(h)));
  for (int i = 0; i < 4; ++i) put32(out, 0);
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* p = &image.rgba[static_cast<std::size_t>((y * w + x) * 4)];
      // Stored as blue, green, red, alpha.
      out.insert(out.end(), {p[2], p[1], p[0], p[3]});
    }
  }
  for (int y = h - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(maskRow, 0);
    for (int x = 0; x < w; ++x) {
      // Fully transparent pixels set their bit, most significant bit first within each byte.
      if (image.rgba[static_cast<std::size_t>((y * w + x) * 4 + 3)] == 0) row[x / 8] |= 0x80 >> (x % 8);
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

}  // namespace

std::vector<std::uint8_t> encodeIco(const std::vector<RgbaImage>& images) {
  std::vector<std::vector<std::uint8_t>> pictures;
  for (const RgbaImage& image : images) {
    pictures.push_back(image.width > LARGEST_BITMAP ? encodePngRgba(image) : iconBitmap(image));
    // One failed PNG makes the whole result empty.
    if (pictures.back().empty()) return {};
  }
  std::vector<std::uint8_t> out;
  put16(out, 0);
  put16(out, 1);  // an icon, not a cursor
  put16(out, static_cast<unsigned>(images.size()));
  // Pictures start after the header and all entries: seven sizes give 6 + 7 * 16 = 118.
  std::size_t offset = DIRECTORY_SIZE + ENTRY_SIZE * images.size();
  for (std::size_t i = 0; i < images.size(); ++i) {
    // 256 is written as 0: the field is a byte.
    out.push_back(static_cast<std::uint8_t>(images[i].width & 0xFF));
    out.push_back(static_cast<std::uint8_t>(images[i].height & 0xFF));
    out.push_back(0);  // no palette
    out.push_back(0);
    put16(out, 1);
    put16(out, 32);
    put32(out, static_cast<std::uint32_t>(pictures[i].size()));
    put32(out, static_cast<std::uint32_t>(offset));
    offset += pictures[i].size();
  }
  for (const auto& picture : pictures) out.insert(out.end(), picture.begin(), picture.end());
  return out;
}

}  // namespace datagen
