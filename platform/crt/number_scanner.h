// Reads numbers from a text stream the way "%d", "%f" and "%x" do: white
// space before a number is skipped, and a conversion that fails consumes
// nothing more, so every later conversion fails at the same place.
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
  // Wraps like a 32-bit integer; a leading 0x is accepted.
  std::optional<std::uint32_t> readHex();

  // True when the stream reported a read error (not just its end).
  bool failed() const { return std::ferror(file_) != 0; }
  // True when only white space is left.
  bool atEnd();

 private:
  int peek(std::size_t ahead = 0);
  // False at the end of the stream or on a read error.
  bool readMore();
  void consume(std::size_t count = 1);
  void skipSpace();
  // 1 when the next character is a sign, else 0.
  std::size_t signLength();

  std::FILE* file_;
  // Characters read ahead: those in [next_, end_) are not yet consumed.
  char block_[4096];
  std::size_t next_ = 0;
  std::size_t end_ = 0;
  bool ended_ = false;
};
