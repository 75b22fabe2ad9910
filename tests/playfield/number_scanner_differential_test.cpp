// The scanner against the C library it stands in for: random and hostile
// texts read with a random mix of "%d", "%f" and "%x", one conversion at a
// time on one stream, must give the same results. A conversion that fails
// consumes something or nothing; every later one shows which.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/crt/number_scanner.h"

namespace {

#if defined(__GLIBC__) && LONG_MAX == INT64_MAX

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File streamOf(std::string& text) { return File(fmemopen(text.data(), text.size(), "r")); }

enum class Format { Decimal, Float, Hex };

// What one conversion gave, as text: comparable and readable in a failure.
std::string libraryRead(std::FILE* file, Format format) {
  int decimal = 0;
  float real = 0;
  unsigned hex = 0;
  switch (format) {
    case Format::Decimal:
      return std::fscanf(file, "%d", &decimal) == 1 ? "d" + std::to_string(decimal) : "-";
    case Format::Hex:
      return std::fscanf(file, "%x", &hex) == 1 ? "x" + std::to_string(hex) : "-";
    case Format::Float:
      if (std::fscanf(file, "%f", &real) != 1) return "-";
      // The game takes no position that is not finite.
      if (!std::isfinite(real)) return "-";
      char bits[32];
      std::snprintf(bits, sizeof bits, "f%a", static_cast<double>(real));
      return bits;
  }
  return "?";
}

std::string scannerRead(NumberScanner& scanner, Format format) {
  switch (format) {
    case Format::Decimal: {
      auto value = scanner.readDecimal();
      return value ? "d" + std::to_string(*value) : "-";
    }
    case Format::Hex: {
      auto value = scanner.readHex();
      return value ? "x" + std::to_string(*value) : "-";
    }
    case Format::Float: {
      auto value = scanner.readFloat();
      if (!value) return "-";
      char bits[32];
      std::snprintf(bits, sizeof bits, "f%a", static_cast<double>(*value));
      return bits;
    }
  }
  return "?";
}

// Pieces that sit on the edges of the three conversions.
const std::vector<std::string> HOSTILE_PIECES = {
    "-", "+", ".", "0", "0x", "0X", "x", "e", "E", "e+", "e-", "p", "p-", "nan", "NaN", "na", "inf", "infinity",
    "in", "infin", "INFINITY", "1", "9", "ff", "a3", "g", "z", " ", "\n", "\r\n", "\t", "145.5", "-284", "1e308",
    "1e-50", "2147483648", "-2147483649", "4294967296", "99999999999999999999", "ffffffffffffffff",
    "10000000000000000", "340282356779733661637539395458142568448", "1.4e-45", "7e-46", "0x1p-149", "0x1.fffffep127",
    std::string(399, '0'), std::string(120, '9'), "0." + std::string(60, '0') + "1", std::string(45, '1') + ".5"};

std::string randomText(std::mt19937& random) {
  std::string text;
  const int pieces = std::uniform_int_distribution<int>(1, 12)(random);
  for (int i = 0; i < pieces; ++i) {
    switch (std::uniform_int_distribution<int>(0, 3)(random)) {
      case 0:  // any printable character
        text += static_cast<char>(std::uniform_int_distribution<int>(32, 126)(random));
        break;
      case 1: {  // a run of digits
        const int length = std::uniform_int_distribution<int>(1, 30)(random);
        for (int d = 0; d < length; ++d) text += static_cast<char>('0' + random() % 10);
        break;
      }
      default:
        text += HOSTILE_PIECES[random() % HOSTILE_PIECES.size()];
    }
  }
  return text;
}

TEST(NumberScannerAgainstTheCLibrary, RandomAndHostileTextsReadTheSame) {
  std::mt19937 random(20261217);
  for (int round = 0; round < 20000; ++round) {
    std::string text = randomText(random);
    std::string copy = text;
    File library = streamOf(text);
    File ours = streamOf(copy);
    ASSERT_TRUE(library && ours);
    NumberScanner scanner(ours.get());
    std::string formats;
    for (int read = 0; read < 8; ++read) {
      const auto format = static_cast<Format>(random() % 3);
      formats += "dfx"[static_cast<int>(format)];
      ASSERT_EQ(scannerRead(scanner, format), libraryRead(library.get(), format))
          << "text \"" << text << "\", conversions " << formats;
    }
  }
}

TEST(NumberScannerAgainstTheCLibrary, SavedPopulationsReadTheSame) {
  // Numbers as the game writes them, every float position the file format
  // can hold among them.
  std::mt19937 random(7);
  std::string text;
  for (int i = 0; i < 3000; ++i) {
    char line[400];
    float x;
    std::uint32_t bits = random();
    std::memcpy(&x, &bits, sizeof x);
    if (!std::isfinite(x)) x = 0;
    std::snprintf(line, sizeof line, "1\n%f %d\n%x %x\n", static_cast<double>(x), static_cast<int>(random()),
                  static_cast<unsigned>(random() % 256), static_cast<unsigned>(random() % 256));
    text += line;
  }
  std::string copy = text;
  File library = streamOf(text);
  File ours = streamOf(copy);
  NumberScanner scanner(ours.get());
  const Format record[] = {Format::Decimal, Format::Float, Format::Decimal, Format::Hex, Format::Hex};
  for (int i = 0; i < 3000; ++i) {
    for (Format format : record) ASSERT_EQ(scannerRead(scanner, format), libraryRead(library.get(), format)) << i;
  }
}

#else

TEST(NumberScannerAgainstTheCLibrary, NeedsGlibcOnA64BitSystem) {
  GTEST_SKIP() << "the scanner follows glibc with a 64-bit long";
}

#endif

}  // namespace
