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

// The stream is read a block at a time: every look ahead ("0x", a sign, an
// exponent, "infinity") must work where a block ends inside it.
TEST(NumberScanner, NumbersReadTheSameWhereverABlockEnds) {
  const std::string numbers = "0x1f -2.5e1 infinity +7";
  for (std::size_t padding = 4070; padding <= 4100; ++padding) {
    auto file = textStream(std::string(padding, ' ') + numbers);
    NumberScanner scanner(file.get());
    EXPECT_EQ(scanner.readHex(), 0x1fu) << padding;
    EXPECT_EQ(scanner.readFloat(), -25.0f) << padding;
    EXPECT_FALSE(scanner.readFloat().has_value()) << padding;
    EXPECT_EQ(scanner.readDecimal(), 7) << padding;
    EXPECT_TRUE(scanner.atEnd()) << padding;
  }
}

TEST(NumberScanner, ALongTextReadsWhole) {
  std::string text;
  for (int i = 0; i < 5000; ++i) text += std::to_string(i) + (i % 7 == 0 ? "\n" : " ");
  auto file = textStream(text);
  NumberScanner scanner(file.get());
  for (int i = 0; i < 5000; ++i) ASSERT_EQ(scanner.readDecimal(), i);
  EXPECT_TRUE(scanner.atEnd());
  EXPECT_FALSE(scanner.failed());
}
