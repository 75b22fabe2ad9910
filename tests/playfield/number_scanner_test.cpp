#include "platform/crt/number_scanner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

std::unique_ptr<std::FILE, FileCloser> textStream(const std::string& text) {
  std::unique_ptr<std::FILE, FileCloser> file(std::tmpfile());
  std::fputs(text.c_str(), file.get());
  std::rewind(file.get());
  return file;
}

struct HexCase {
  const char* text;
  std::uint32_t lowByte;
};

TEST(NumberScanner, HexKeepsTheLowByteOfWhatScanfWouldRead) {
  const HexCase cases[] = {{"a3", 0xa3}, {"FF", 0xff}, {"1ff", 0xff}, {"0x7f", 0x7f}, {"0X10", 0x10},
                           {"-1", 0xff}, {"-2", 0xfe}, {"+c", 0x0c}, {"123456789abcdef", 0xef}, {"  \r\n 7", 7}};
  for (const auto& c : cases) {
    auto file = textStream(c.text);
    NumberScanner scanner(file.get());
    auto value = scanner.readHex();
    ASSERT_TRUE(value.has_value()) << c.text;
    EXPECT_EQ(*value & 0xffu, c.lowByte) << c.text;
  }
}

TEST(NumberScanner, DecimalAndFloatForms) {
  auto file = textStream("284 -5 +7 99999999999 -99999999999 145.000000 -0.5 .25 3e2 1e60 nan 12");
  NumberScanner scanner(file.get());
  EXPECT_EQ(scanner.readDecimal(), 284);
  EXPECT_EQ(scanner.readDecimal(), -5);
  EXPECT_EQ(scanner.readDecimal(), 7);
  EXPECT_EQ(scanner.readDecimal(), 2147483647);
  EXPECT_EQ(scanner.readDecimal(), -2147483647 - 1);
  EXPECT_EQ(scanner.readFloat(), 145.0f);
  EXPECT_EQ(scanner.readFloat(), -0.5f);
  EXPECT_EQ(scanner.readFloat(), 0.25f);
  EXPECT_EQ(scanner.readFloat(), 300.0f);
  // Positions no creature can stand on are consumed but not read.
  EXPECT_FALSE(scanner.readFloat().has_value());
  EXPECT_FALSE(scanner.readFloat().has_value());
  EXPECT_EQ(scanner.readDecimal(), 12);
}

TEST(NumberScanner, TextThatIsNoNumberStopsEveryLaterRead) {
  auto file = textStream("zz 5");
  NumberScanner scanner(file.get());
  EXPECT_FALSE(scanner.readHex().has_value());
  EXPECT_FALSE(scanner.readDecimal().has_value());
  EXPECT_FALSE(scanner.readFloat().has_value());
  EXPECT_FALSE(scanner.readDecimal().has_value());
}

TEST(NumberScanner, ZeroXWithoutDigitsIsJustZero) {
  auto file = textStream("0xg");
  NumberScanner scanner(file.get());
  EXPECT_EQ(scanner.readHex(), 0u);
  EXPECT_FALSE(scanner.readHex().has_value());
}

TEST(NumberScanner, EndOfFileReadsNothing) {
  auto file = textStream("   ");
  NumberScanner scanner(file.get());
  EXPECT_FALSE(scanner.readDecimal().has_value());
  EXPECT_FALSE(scanner.readHex().has_value());
  EXPECT_FALSE(scanner.readFloat().has_value());
  EXPECT_FALSE(scanner.failed());
}

}  // namespace
