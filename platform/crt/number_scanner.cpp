#include "platform/crt/number_scanner.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace {
// Longest mantissa kept; further integer digits only scale the value.
constexpr std::size_t MAX_KEPT_DIGITS = 400;
constexpr long EXPONENT_LIMIT = 100000;

bool isDigit(int c) { return c >= '0' && c <= '9'; }
bool isHexDigit(int c) { return c != EOF && std::isxdigit(static_cast<unsigned char>(c)) != 0; }
int hexValue(int c) { return isDigit(c) ? c - '0' : (std::tolower(c) - 'a' + 10); }
bool matchesWordAt(const char* word, int c) { return c != EOF && std::tolower(c) == word[0]; }
}  // namespace

int NumberScanner::peek(std::size_t ahead) {
  while (end_ - next_ <= ahead) {
    if (!readMore()) return EOF;
  }
  return static_cast<unsigned char>(block_[next_ + ahead]);
}

bool NumberScanner::readMore() {
  // A block at a time rather than a character: a population of thousands is
  // a long text. Nothing else reads the stream. What is still unconsumed
  // (a few characters looked at ahead) moves to the front first.
  std::memmove(block_, block_ + next_, end_ - next_);
  end_ -= next_;
  next_ = 0;
  // No reader looks a whole block ahead, so a full block is never asked for.
  if (ended_ || end_ == sizeof block_) return false;
  const std::size_t got = std::fread(block_ + end_, 1, sizeof block_ - end_, file_);
  end_ += got;
  // Once at the end (or an error), stay there: the readers look again and
  // again, and the stream is not asked twice.
  ended_ = got == 0;
  return got > 0;
}

void NumberScanner::consume(std::size_t count) { next_ += count; }

std::size_t NumberScanner::signLength() { return peek() == '+' || peek() == '-' ? 1 : 0; }

void NumberScanner::skipSpace() {
  for (int c = peek(); c != EOF && std::isspace(c); c = peek()) consume();
}

bool NumberScanner::atEnd() {
  skipSpace();
  return peek() == EOF;
}

std::optional<std::int32_t> NumberScanner::readDecimal() {
  skipSpace();
  const bool negative = peek() == '-';
  std::size_t at = signLength();
  if (!isDigit(peek(at))) return std::nullopt;
  consume(at);
  std::int64_t value = 0;
  for (int c = peek(); isDigit(c); c = peek()) {
    if (value <= std::numeric_limits<std::int32_t>::max()) value = value * 10 + (c - '0');
    consume();
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<std::int32_t>::max()) value = std::numeric_limits<std::int32_t>::max();
  if (value < std::numeric_limits<std::int32_t>::min()) value = std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

std::optional<std::uint32_t> NumberScanner::readHex() {
  skipSpace();
  const bool negative = peek() == '-';
  std::size_t at = signLength();
  if (!isHexDigit(peek(at))) return std::nullopt;
  // "0x" belongs to the number only when a hex digit follows it.
  if (peek(at) == '0' && (peek(at + 1) == 'x' || peek(at + 1) == 'X') && isHexDigit(peek(at + 2))) at += 2;
  consume(at);
  std::uint32_t value = 0;
  for (int c = peek(); isHexDigit(c); c = peek()) {
    value = value * 16u + static_cast<std::uint32_t>(hexValue(c));
    consume();
  }
  return negative ? 0u - value : value;
}

std::optional<float> NumberScanner::readFloat() {
  skipSpace();
  std::size_t at = 0;
  std::string text;
  if (peek() == '+' || peek() == '-') {
    text.push_back(static_cast<char>(peek()));
    at = 1;
  }
  // Infinity and not-a-number are read as words but give no position.
  if (matchesWordAt("inf", peek(at)) || matchesWordAt("nan", peek(at))) {
    const char* word = std::tolower(peek(at)) == 'i' ? "inf" : "nan";
    std::size_t length = 0;
    while (word[length] != '\0' && std::tolower(peek(at + length)) == word[length]) ++length;
    if (word[length] != '\0') return std::nullopt;
    consume(at + length);
    if (word[0] == 'i') {
      const char* rest = "inity";
      std::size_t more = 0;
      while (rest[more] != '\0' && std::tolower(peek(more)) == rest[more]) ++more;
      if (rest[more] == '\0') consume(more);
    }
    return std::nullopt;
  }
  bool digitBeforePoint = isDigit(peek(at));
  bool digitAfterPoint = peek(at) == '.' && isDigit(peek(at + 1));
  if (!digitBeforePoint && !digitAfterPoint) return std::nullopt;
  consume(at);

  long exponentShift = 0;
  std::size_t kept = 0;
  for (int c = peek(); isDigit(c); c = peek()) {
    if (kept < MAX_KEPT_DIGITS) {
      text.push_back(static_cast<char>(c));
      ++kept;
    } else if (exponentShift < EXPONENT_LIMIT) {
      ++exponentShift;
    }
    consume();
  }
  if (peek() == '.') {
    text.push_back('.');
    consume();
    for (int c = peek(); isDigit(c); c = peek()) {
      if (kept < MAX_KEPT_DIGITS) {
        text.push_back(static_cast<char>(c));
        ++kept;
      }
      consume();
    }
  }
  long exponent = 0;
  if (peek() == 'e' || peek() == 'E') {
    std::size_t signAt = (peek(1) == '+' || peek(1) == '-') ? 1 : 0;
    if (isDigit(peek(1 + signAt))) {
      bool negative = signAt == 1 && peek(1) == '-';
      consume(1 + signAt);
      for (int c = peek(); isDigit(c); c = peek()) {
        if (exponent < EXPONENT_LIMIT) exponent = exponent * 10 + (c - '0');
        consume();
      }
      if (negative) exponent = -exponent;
    }
  }
  // Appended in two steps: GCC 12 warns (-Wrestrict, falsely) about a
  // literal added to a temporary string.
  text += 'e';
  text += std::to_string(exponent + exponentShift);
  float value = std::strtof(text.c_str(), nullptr);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}
