/*
 * NumberScanner reads one %d, %x or %f style number at a time from a stdio stream and gives an
 * empty optional when nothing is read. The tests pin down the forms each conversion accepts and
 * how out-of-range decimals wrap. They also pin down what a failed read leaves for the next one,
 * and that long floats round correctly. Other tests read numbers that straddle internal block
 * ends, and check how end of input shows in atEnd() and failed(). Each stream is a temporary file
 * written and rewound by textStream, so every scanner sees real file reads.
 */
#include "platform/crt/number_scanner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// tmpfile gives a stream that is both written and read, and the rewind moves reading back to the
// first byte. The FileCloser closes the stream when the pointer goes out of scope.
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

// Only the low byte is compared, and readHex may return wider values. For example, "1ff" reads
// 0x1ff, whose low byte is 0xff. A leading minus negates, so "-1" has low byte 0xff. Whitespace,
// including "\r\n", is skipped before the number.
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
  auto file = textStream("284 -5 +7 145.000000 -0.5 .25 3e2 1e60 nan 12");
  NumberScanner scanner(file.get());
  EXPECT_EQ(scanner.readDecimal(), 284);
  EXPECT_EQ(scanner.readDecimal(), -5);
  EXPECT_EQ(scanner.readDecimal(), 7);
  // "145.000000" is x as the population file writes it.
  EXPECT_EQ(scanner.readFloat(), 145.0f);
  EXPECT_EQ(scanner.readFloat(), -0.5f);
  EXPECT_EQ(scanner.readFloat(), 0.25f);
  EXPECT_EQ(scanner.readFloat(), 300.0f);
  // Positions no creature can stand on are consumed but not read.
  EXPECT_FALSE(scanner.readFloat().has_value());
  EXPECT_FALSE(scanner.readFloat().has_value());
  // Reading 12 here proves that "1e60" and "nan" were both consumed whole.
  EXPECT_EQ(scanner.readDecimal(), 12);
}

// Out of range, glibc reads through a 64-bit strtol and keeps the low 32
// bits of what it gives.
TEST(NumberScanner, DecimalOutOfRangeAsGlibc) {
  // Worked through glibc's rules: 99999999999 mod 2^32 is 1215752191. Twenty nines overflow the
  // 64-bit long, so strtol gives LONG_MAX, whose low 32 bits read as -1. LONG_MIN's low 32 bits
  // are 0.
  auto file = textStream("2147483648 99999999999 -99999999999 99999999999999999999 -99999999999999999999");
  NumberScanner scanner(file.get());
  EXPECT_EQ(scanner.readDecimal(), -2147483647 - 1);
  EXPECT_EQ(scanner.readDecimal(), 1215752191);
  EXPECT_EQ(scanner.readDecimal(), -1215752191);
  EXPECT_EQ(scanner.readDecimal(), -1);
  EXPECT_EQ(scanner.readDecimal(), 0);
}

// Hand-edited files: what a failed read consumes decides every later read.
TEST(NumberScanner, AFailedReadConsumesWhatTheLibraryConsumes) {
  {
    auto file = textStream("- 284");  // the sign is gone; 284 is the next number
    NumberScanner scanner(file.get());
    EXPECT_FALSE(scanner.readDecimal().has_value());
    EXPECT_EQ(scanner.readDecimal(), 284);
  }
  {
    auto file = textStream(". 5 0x 7 nax 9 1e+x");
    NumberScanner scanner(file.get());
    EXPECT_FALSE(scanner.readFloat().has_value());  // "."
    EXPECT_EQ(scanner.readFloat(), 5.0f);
    EXPECT_FALSE(scanner.readFloat().has_value());  // "0x"
    EXPECT_EQ(scanner.readDecimal(), 7);
    EXPECT_FALSE(scanner.readFloat().has_value());  // "nax", the x too
    EXPECT_EQ(scanner.readDecimal(), 9);
    EXPECT_EQ(scanner.readFloat(), 1.0f);           // "1e+", the x left
    // The "x" left by the previous read stops this decimal and stays unread, so the stream is not
    // at its end.
    EXPECT_FALSE(scanner.readDecimal().has_value());
    EXPECT_FALSE(scanner.atEnd());
  }
}

TEST(NumberScanner, FloatsOfAnyLength) {
  struct Case {
    std::string text;
    float value;
  };
  // 16777217 lies exactly halfway between the floats 16777216 and 16777218. Any nonzero digit
  // after it rounds up, while the tie rounds to even. "0x1.8p1" is 1.5 × 2 = 3.
  const Case cases[] = {
      {std::string(399, '0') + "145.5", 145.5f},
      {"0." + std::string(5000, '0') + "1e5001", 1.0f},
      {"1" + std::string(5000, '0') + "e-5000", 1.0f},
      // Just past halfway between two floats only in the 300th digit.
      {"16777217" + std::string(300, '0') + "1e-301", 16777218.0f},
      {"16777217" + std::string(300, '0') + "e-300", 16777216.0f},
      {"0x1.8p1", 3.0f},
      {"-0x.", -0.0f},
  };
  for (const auto& c : cases) {
    auto file = textStream(c.text);
    NumberScanner scanner(file.get());
    auto value = scanner.readFloat();
    ASSERT_TRUE(value.has_value()) << c.text.substr(0, 40);
    EXPECT_EQ(*value, c.value) << c.text.substr(0, 40);
    // == treats -0 and +0 as equal, so the sign of "-0x." is checked on its own.
    EXPECT_EQ(std::signbit(*value), std::signbit(c.value)) << c.text.substr(0, 40);
    // Each case must consume its whole text, however long.
    EXPECT_TRUE(scanner.atEnd());
  }
}

TEST(NumberScanner, TextThatIsNoNumberStopsEveryLaterRead) {
  auto file = textStream("zz 5");
  NumberScanner scanner(file.get());
  // The failed hex read leaves "zz" in place, so every later conversion stops on the same "z".
  EXPECT_FALSE(scanner.readHex().has_value());
  EXPECT_FALSE(scanner.readDecimal().has_value());
  EXPECT_FALSE(scanner.readFloat().has_value());
  EXPECT_FALSE(scanner.readDecimal().has_value());
}

TEST(NumberScanner, ZeroXWithoutDigitsIsJustZero) {
  auto file = textStream("0xg");
  NumberScanner scanner(file.get());
  // "0x" with no hex digit after it reads as 0, and the "g" stays for the next read, which fails.
  EXPECT_EQ(scanner.readHex(), 0u);
  EXPECT_FALSE(scanner.readHex().has_value());
}

TEST(NumberScanner, EndOfFileReadsNothing) {
  auto file = textStream("   ");
  NumberScanner scanner(file.get());
  EXPECT_FALSE(scanner.readDecimal().has_value());
  EXPECT_FALSE(scanner.readHex().has_value());
  EXPECT_FALSE(scanner.readFloat().has_value());
  // Reaching the end of input is not a failure: the reads return nothing, yet failed() stays
  // false.
  EXPECT_FALSE(scanner.failed());
}

}  // namespace

// The stream is read a block at a time: every look ahead ("0x", a sign, an
// exponent, "infinity") must work where a block ends inside it.
TEST(NumberScanner, NumbersReadTheSameWhereverABlockEnds) {
  const std::string numbers = "0x1f -2.5e1 infinity +7";
  // Padding from 4070 to 4100 spaces slides the numbers one byte at a time across 31 start
  // offsets.
  for (std::size_t padding = 4070; padding <= 4100; ++padding) {
    auto file = textStream(std::string(padding, ' ') + numbers);
    NumberScanner scanner(file.get());
    EXPECT_EQ(scanner.readHex(), 0x1fu) << padding;
    EXPECT_EQ(scanner.readFloat(), -25.0f) << padding;
    // "infinity" is consumed, but it is not finite, so nothing is read and "+7" comes next.
    EXPECT_FALSE(scanner.readFloat().has_value()) << padding;
    EXPECT_EQ(scanner.readDecimal(), 7) << padding;
    EXPECT_TRUE(scanner.atEnd()) << padding;
  }
}

TEST(NumberScanner, ALongTextReadsWhole) {
  std::string text;
  // Every seventh number ends its line, so newlines and spaces are both crossed.
  for (int i = 0; i < 5000; ++i) text += std::to_string(i) + (i % 7 == 0 ? "\n" : " ");
  auto file = textStream(text);
  NumberScanner scanner(file.get());
  for (int i = 0; i < 5000; ++i) ASSERT_EQ(scanner.readDecimal(), i);
  EXPECT_TRUE(scanner.atEnd());
  EXPECT_FALSE(scanner.failed());
}
