#include "platform/crt/number_scanner.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace {
// Significant digits kept of a mantissa; a digit after them only matters by
// being non-zero (a float halfway point has fewer than 120 significant
// decimal digits, or 8 hexadecimal ones), so one sticky digit stands for
// them all. Leading zeros are never kept: any number of them reads.
constexpr std::size_t KEPT_DECIMAL_DIGITS = 200;
constexpr std::size_t KEPT_HEX_DIGITS = 32;
// Exponents are kept to this size: far past any float, far from overflow.
constexpr std::int64_t EXPONENT_LIMIT = 1'000'000'000'000'000;
constexpr std::int64_t WRITTEN_EXPONENT_LIMIT = 1'000'000;

bool isDigit(int c) { return c >= '0' && c <= '9'; }
bool isHexDigit(int c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
int digitValue(int c) { return isDigit(c) ? c - '0' : (std::tolower(c) - 'a' + 10); }
bool isSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isSign(int c) { return c == '+' || c == '-'; }

// The mantissa of a float being read: its significant digits (as written),
// and how far the point stands from their end, in digits.
struct Mantissa {
  explicit Mantissa(std::size_t kept) : keptLimit(kept) {}
  void addDigit(int c, bool afterPoint) {
    if (digits.empty() && c == '0') {
      if (afterPoint) --pointShift;
      return;
    }
    if (digits.size() < keptLimit) {
      digits.push_back(static_cast<char>(c));
      if (afterPoint) --pointShift;
    } else {
      if (!afterPoint) ++pointShift;
      if (c != '0') sticky = true;
    }
  }
  std::size_t keptLimit;
  std::string digits;
  std::int64_t pointShift = 0;
  bool sticky = false;
};
}  // namespace

int NumberScanner::peek() {
  if (next_ < end_) return static_cast<unsigned char>(block_[next_]);
  // A block at a time rather than a character: a population of thousands
  // is a long text. Nothing else reads the stream. Once at the end (or an
  // error), stay there: the readers look again and again.
  if (ended_) return EOF;
  next_ = 0;
  end_ = std::fread(block_, 1, sizeof block_, file_);
  ended_ = end_ == 0;
  return ended_ ? EOF : static_cast<unsigned char>(block_[0]);
}

void NumberScanner::skipSpace() {
  while (isSpace(peek())) consume();
}

bool NumberScanner::atEnd() {
  skipSpace();
  return peek() == EOF;
}

std::optional<NumberScanner::Integer> NumberScanner::readInteger(unsigned base) {
  skipSpace();
  Integer number;
  bool sawDigit = false;
  if (isSign(peek())) {
    number.negative = peek() == '-';
    consume();
  }
  // "0x" is taken whole by "%x" even when no digit follows: the 0 is read.
  if (peek() == '0') {
    sawDigit = true;
    consume();
    if (base == 16 && std::tolower(peek()) == 'x') consume();
  }
  for (int c = peek(); base == 16 ? isHexDigit(c) : isDigit(c); c = peek()) {
    sawDigit = true;
    const auto digit = static_cast<std::uint64_t>(digitValue(c));
    if (number.magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / base) number.overflowed = true;
    number.magnitude = number.magnitude * base + digit;
    consume();
  }
  if (!sawDigit) return std::nullopt;
  return number;
}

std::optional<std::int32_t> NumberScanner::readDecimal() {
  auto number = readInteger(10);
  if (!number) return std::nullopt;
  // As glibc on a 64-bit system: the digits go through strtol, which clamps
  // to 64 bits, and the result is cut to the int "%d" stores (the C
  // standard leaves an out-of-range "%d" undefined).
  constexpr auto limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  std::int64_t value;
  if (!number->negative) {
    value = number->overflowed || number->magnitude > limit ? std::numeric_limits<std::int64_t>::max()
                                                            : static_cast<std::int64_t>(number->magnitude);
  } else {
    value = number->overflowed || number->magnitude > limit + 1 ? std::numeric_limits<std::int64_t>::min()
                                                                : static_cast<std::int64_t>(0 - number->magnitude);
  }
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

std::optional<std::uint32_t> NumberScanner::readHex() {
  auto number = readInteger(16);
  if (!number) return std::nullopt;
  // strtoul: past 64 bits gives all ones whatever the sign; else a minus
  // negates in 64 bits. "%x" keeps the low 32.
  std::uint64_t value = number->overflowed   ? std::numeric_limits<std::uint64_t>::max()
                        : number->negative ? 0 - number->magnitude
                                           : number->magnitude;
  return static_cast<std::uint32_t>(value);
}

bool NumberScanner::readWord(const char* word) {
  for (; *word != '\0'; ++word) {
    const int c = peek();
    if (c == EOF) return false;
    consume();
    if (std::tolower(c) != *word) return false;
  }
  return true;
}

std::optional<float> NumberScanner::readFloat() {
  skipSpace();
  if (peek() == EOF) return std::nullopt;
  std::string text;
  if (isSign(peek())) {
    text.push_back(static_cast<char>(peek()));
    consume();
  }
  // Infinity and not-a-number are read as words but give no position.
  if (std::tolower(peek()) == 'n') {
    readWord("nan");
    return std::nullopt;
  }
  if (std::tolower(peek()) == 'i') {
    if (readWord("inf") && std::tolower(peek()) == 'i') readWord("inity");
    return std::nullopt;
  }

  bool hexadecimal = false;
  bool sawDigit = false;
  bool sawPoint = false;
  if (peek() == '0') {
    sawDigit = true;
    consume();
    if (std::tolower(peek()) == 'x') {
      hexadecimal = true;
      sawDigit = false;
      consume();
    }
  }
  const int exponentLetter = hexadecimal ? 'p' : 'e';
  Mantissa mantissa(hexadecimal ? KEPT_HEX_DIGITS : KEPT_DECIMAL_DIGITS);
  // Like the library, the letters are taken as long as they could still
  // make a number: "1e" and "1e+" read as 1 with the letters consumed, and
  // "0x." reads as 0.
  bool sawAfterPrefix = false;
  bool sawExponent = false;
  for (int c = peek(); c != EOF; c = peek()) {
    if (hexadecimal ? isHexDigit(c) : isDigit(c)) {
      mantissa.addDigit(c, sawPoint);
      sawDigit = true;
    } else if (c == '.' && !sawPoint) {
      sawPoint = true;
    } else if (sawDigit && std::tolower(c) == exponentLetter) {
      sawExponent = true;
      consume();
      break;
    } else {
      break;
    }
    sawAfterPrefix = true;
    consume();
  }
  if (!sawDigit && !(hexadecimal && sawAfterPrefix)) return std::nullopt;

  std::int64_t exponent = 0;
  if (sawExponent) {
    bool negative = false;
    if (isSign(peek())) {
      negative = peek() == '-';
      consume();
    }
    for (int c = peek(); isDigit(c); c = peek()) {
      if (exponent < EXPONENT_LIMIT) exponent = exponent * 10 + (c - '0');
      consume();
    }
    if (negative) exponent = -exponent;
  }

  if (mantissa.sticky) {
    mantissa.digits.push_back('1');
    --mantissa.pointShift;
  }
  std::int64_t scale = mantissa.pointShift * (hexadecimal ? 4 : 1) + exponent;
  scale = std::clamp(scale, -WRITTEN_EXPONENT_LIMIT, WRITTEN_EXPONENT_LIMIT);
  if (hexadecimal) text += "0x";
  text += mantissa.digits.empty() ? "0" : mantissa.digits;
  // Appended in two steps: GCC 12 warns (-Wrestrict, falsely) about a
  // literal added to a temporary string.
  text += static_cast<char>(exponentLetter);
  text += std::to_string(scale);
  float value = std::strtof(text.c_str(), nullptr);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}
