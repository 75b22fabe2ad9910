// A surface being drawn front to back: its pixels and a bit for each pixel
// that something nearer the viewer has already written. A copy lands only
// where nothing has yet, so each pixel is written once, and the source
// pixels of a part already hidden are never read.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/ddraw/covered_word.h"

namespace ddraw {

class CoveredTarget {
 public:
  // Takes the room for a target of this size; may throw std::bad_alloc.
  void reserve(int width, int height) { covered_.reserve(wordsFor(width) * static_cast<std::size_t>(height)); }
  // Starts with nothing covered, within the room reserved for this size.
  // `pitchPixels` is the distance between rows.
  void begin(std::uint16_t* pixels, std::ptrdiff_t pitchPixels, int width, int height) {
    pixels_ = pixels;
    pitch_ = pitchPixels;
    wordsPerRow_ = wordsFor(width);
    covered_.assign(wordsPerRow_ * static_cast<std::size_t>(height), 0);
  }

  // True when every pixel of the rectangle is covered.
  [[gnu::always_inline]] bool hidden(int x, int y, int width, int height) const {
    const unsigned firstWord = static_cast<unsigned>(x) / WORD_PIXELS;
    const unsigned end = static_cast<unsigned>(x + width);
    const unsigned lastWord = (end - 1) / WORD_PIXELS;
    const std::uint64_t firstWanted =
        pixelBits(static_cast<unsigned>(x) % WORD_PIXELS,
                  std::min(end, (firstWord + 1) * WORD_PIXELS) - static_cast<unsigned>(x));
    const std::uint64_t lastWanted = pixelBits(0, end - lastWord * WORD_PIXELS);
    const std::uint64_t* words = &covered_[static_cast<std::size_t>(y) * wordsPerRow_];
    for (int row = 0; row < height; ++row, words += wordsPerRow_) {
      if ((words[firstWord] & firstWanted) != firstWanted) return false;
      if (lastWord == firstWord) continue;
      for (unsigned word = firstWord + 1; word < lastWord; ++word) {
        if (words[word] != ~std::uint64_t{0}) return false;
      }
      if ((words[lastWord] & lastWanted) != lastWanted) return false;
    }
    return true;
  }

  // Copies `count` pixels to row y from column x where nothing is yet. With
  // `keyed`, pixels equal to `key` are neither written nor cover. Writer is
  // a way of writing one word (covered_word.h).
  template <typename Writer>
  [[gnu::always_inline]] void copy(int x, int y, const std::uint16_t* in, int count, bool keyed, std::uint16_t key,
                                   Writer writer) {
    std::uint64_t* words = &covered_[static_cast<std::size_t>(y) * wordsPerRow_];
    std::uint16_t* line = pixels_ + static_cast<std::ptrdiff_t>(y) * pitch_;
    const unsigned end = static_cast<unsigned>(x + count);
    for (unsigned at = static_cast<unsigned>(x); at < end;) {
      const unsigned word = at / WORD_PIXELS;
      const unsigned shift = at % WORD_PIXELS;
      const unsigned part = std::min(end - at, WORD_PIXELS - shift);
      const std::uint64_t span = pixelBits(shift, part);
      if ((words[word] & span) != span) {
        // The word's pixels as if the source went on either side of the part.
        const CoveredWord place{line + word * WORD_PIXELS, in + (at - static_cast<unsigned>(x)) - shift, span};
        words[word] = writer(place, words[word], keyed, key);
      }
      at += part;
    }
  }

 private:
  static std::size_t wordsFor(int width) { return (static_cast<std::size_t>(width) + WORD_PIXELS - 1) / WORD_PIXELS; }

  std::uint16_t* pixels_ = nullptr;
  std::ptrdiff_t pitch_ = 0;
  std::size_t wordsPerRow_ = 0;
  std::vector<std::uint64_t> covered_;
};

}  // namespace ddraw
