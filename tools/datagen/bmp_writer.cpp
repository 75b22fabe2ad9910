#include "tools/datagen/bmp_writer.h"

#include "tools/datagen/little_endian.h"

#include <cstdio>
#include <memory>

namespace datagen {

std::vector<std::uint8_t> encodeBmp24(const Image& image) {
  const std::uint32_t rowBytes = (static_cast<std::uint32_t>(image.width) * 3 + 3) & ~3u;
  const std::uint32_t bitsSize = rowBytes * static_cast<std::uint32_t>(image.height);
  const std::uint32_t offBits = 14 + 40;
  std::vector<std::uint8_t> out;
  out.reserve(offBits + bitsSize);
  out.push_back('B');
  out.push_back('M');
  put32(out, offBits + bitsSize);
  put32(out, 0);  // two reserved words
  put32(out, offBits);
  put32(out, 40);
  put32(out, static_cast<std::uint32_t>(image.width));
  put32(out, static_cast<std::uint32_t>(image.height));  // positive: bottom-up
  put16(out, 1);
  put16(out, 24);
  put32(out, 0);  // BI_RGB
  put32(out, bitsSize);
  put32(out, 2835);  // 72 dpi
  put32(out, 2835);
  put32(out, 0);
  put32(out, 0);
  for (int y = image.height - 1; y >= 0; --y) {
    for (int x = 0; x < image.width; ++x) {
      const Rgb& p = image.at(x, y);
      out.push_back(p.b);
      out.push_back(p.g);
      out.push_back(p.r);
    }
    for (std::uint32_t pad = static_cast<std::uint32_t>(image.width) * 3; pad < rowBytes; ++pad) out.push_back(0);
  }
  return out;
}

bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) return false;
  return std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
}

}  // namespace datagen
