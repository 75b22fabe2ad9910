// Reads numbers from a text stream the way the C library's "%d", "%f" and
// "%x" do, one conversion at a time: white space before a number is skipped,
// and a conversion that fails consumes what the library consumes before
// failing (a sign, a point, "0x", the letters of a broken "nan"), so later
// conversions start where the library's would.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>

class NumberScanner {
 public:
  explicit NumberScanner(std::FILE* file) : file_(file) {}

  std::optional<std::int32_t> readDecimal();
  // Non-finite values do not count as read: a creature cannot stand there.
  std::optional<float> readFloat();
  // A leading 0x is accepted; the value is what "%x" stores in 32 bits.
  std::optional<std::uint32_t> readHex();

  // True when the stream reported a read error (not just its end).
  bool failed() const { return std::ferror(file_) != 0; }
  // True when only white space is left.
  bool atEnd();

 private:
  struct Integer {
    bool negative = false;
    bool overflowed = false;  // past 64 bits
    std::uint64_t magnitude = 0;
  };
  std::optional<Integer> readInteger(unsigned base);
  // Reads the letters of "nan" or "inf"/"infinity" after a sign; false
  // when they break off (the letter that broke them off is consumed too).
  bool readWord(const char* word);

  // The next character, not consumed; EOF at the end or on a read error.
  int peek();
  void consume() { ++next_; }
  void skipSpace();

  std::FILE* file_;
  // Characters read ahead: those in [next_, end_) are not yet consumed.
  char block_[4096];
  std::size_t next_ = 0;
  std::size_t end_ = 0;
  bool ended_ = false;
};
