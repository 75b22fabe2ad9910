// Writing one 64-pixel word of a covered target: the pixels of `span` that
// are neither covered nor (for keyed copies) the key. A way of writing
// returns the word's coverage after the write.
#pragma once

#include <cstdint>
#include <cstring>

namespace ddraw {

constexpr unsigned WORD_PIXELS = 64;

// Bits [from, from + count) of a word, count 1..64.
[[gnu::always_inline]] inline std::uint64_t pixelBits(unsigned from, unsigned count) {
  const std::uint64_t low = count == WORD_PIXELS ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
  return low << from;
}

struct CoveredWord {
  std::uint16_t* out;       // the word's first pixel in the target
  const std::uint16_t* in;  // the source pixel for it; only `span` is read
  std::uint64_t span;
};

// Pixel by pixel for the opaque bits, then each stretch to write copied whole.
struct PortableWordCopy {
  [[gnu::always_inline]] std::uint64_t operator()(const CoveredWord& word, std::uint64_t covered, bool keyed,
                                                  std::uint16_t key) const {
    std::uint64_t opaque = word.span;
    if (keyed) {
      opaque = 0;
      for (std::uint64_t bits = word.span; bits != 0; bits &= bits - 1) {
        const int at = __builtin_ctzll(bits);
        opaque |= std::uint64_t{word.in[at] != key} << at;
      }
    }
    for (std::uint64_t write = opaque & ~covered; write != 0;) {
      const unsigned first = static_cast<unsigned>(__builtin_ctzll(write));
      const std::uint64_t after = ~(write >> first);
      const unsigned length = after == 0 ? WORD_PIXELS - first : static_cast<unsigned>(__builtin_ctzll(after));
      std::memcpy(word.out + first, word.in + first, static_cast<std::size_t>(length) * 2);
      write &= ~pixelBits(first, length);
    }
    return covered | opaque;
  }
};

}  // namespace ddraw
