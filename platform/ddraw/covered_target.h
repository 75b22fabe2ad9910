// A surface being drawn front to back: its pixels and a bit for each pixel
// that something nearer the viewer has already written. A copy lands only
// where nothing has yet, so each pixel is written once, and the source
// pixels of a part already hidden are never read.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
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
    rows_ = static_cast<std::size_t>(height);
    covered_.assign(wordsFor(width) * rows_, 0);
  }

  // True when every pixel of the rectangle is covered. The words lie column
  // by column, so a sprite's rows of one column are neighbours in memory:
  // with thousands of sprites nearly all hidden, this test is most of the
  // drawing, and row by row it read a cache line for every row.
  [[gnu::always_inline]] bool hidden(int x, int y, int width, int height) const {
    const unsigned firstWord = static_cast<unsigned>(x) / WORD_PIXELS;
    const unsigned end = static_cast<unsigned>(x + width);
    const unsigned lastWord = (end - 1) / WORD_PIXELS;
    for (unsigned word = firstWord; word <= lastWord; ++word) {
      const unsigned from = std::max(static_cast<unsigned>(x), word * WORD_PIXELS);
      const unsigned to = std::min(end, (word + 1) * WORD_PIXELS);
      const std::uint64_t wanted = pixelBits(from - word * WORD_PIXELS, to - from);
      const std::uint64_t* column = &covered_[word * rows_ + static_cast<std::size_t>(y)];
      std::uint64_t all = ~std::uint64_t{0};
      for (int row = 0; row < height; ++row) all &= column[row];
      if ((all & wanted) != wanted) return false;
    }
    return true;
  }

  // Copies `count` pixels to row y from column x where nothing is yet. With
  // `keyed`, pixels equal to `key` are neither written nor cover. Writer is
  // a way of writing one word (covered_word.h).
  template <typename Writer>
  [[gnu::always_inline]] void copy(int x, int y, const std::uint16_t* in, int count, bool keyed, std::uint16_t key,
                                   Writer writer) {
    std::uint16_t* line = pixels_ + static_cast<std::ptrdiff_t>(y) * pitch_;
    const unsigned end = static_cast<unsigned>(x + count);
    for (unsigned at = static_cast<unsigned>(x); at < end;) {
      const unsigned word = at / WORD_PIXELS;
      const unsigned shift = at % WORD_PIXELS;
      const unsigned part = std::min(end - at, WORD_PIXELS - shift);
      const std::uint64_t span = pixelBits(shift, part);
      std::uint64_t& covered = coveredWord(word, y);
      if ((covered & span) != span) {
        // The word's pixels as if the source went on either side of the part.
        const CoveredWord place{line + word * WORD_PIXELS, in + (at - static_cast<unsigned>(x)) - shift, span};
        covered = writer(place, covered, keyed, key);
      }
      at += part;
    }
  }

  // Copies `count` opaque pixels to row y from column x where nothing is yet,
  // each stretch of open pixels with one memcpy across words: for a
  // background behind a few sprites that is a few copies a row.
  void copyOpaque(int x, int y, const std::uint16_t* in, int count) {
    const auto words = [this, y](unsigned word) -> std::uint64_t& { return coveredWord(word, y); };
    OpenStretches stretches{pixels_ + static_cast<std::ptrdiff_t>(y) * pitch_, in - x,
                            static_cast<unsigned>(x + count)};
    const unsigned first = static_cast<unsigned>(x);
    const unsigned end = stretches.end;
    unsigned word = first / WORD_PIXELS;
    // A part word at each end, whole words between: most of a wide copy.
    const unsigned firstWhole = (first + WORD_PIXELS - 1) / WORD_PIXELS;
    const unsigned endWhole = end / WORD_PIXELS;
    if (firstWhole > endWhole) {
      stretches.word(words(word), word * WORD_PIXELS, first, end);
    } else {
      if (first % WORD_PIXELS != 0) stretches.word(words(word), word * WORD_PIXELS, first, firstWhole * WORD_PIXELS);
      for (word = firstWhole; word < endWhole; ++word) {
        if (words(word) == 0) {
          stretches.open(word * WORD_PIXELS);
          words(word) = ~std::uint64_t{0};
        } else {
          stretches.word(words(word), word * WORD_PIXELS, word * WORD_PIXELS, (word + 1) * WORD_PIXELS);
        }
      }
      if (end % WORD_PIXELS != 0) stretches.word(words(endWhole), endWhole * WORD_PIXELS, endWhole * WORD_PIXELS, end);
    }
    stretches.close(end);
  }

 private:
  // The stretch of open pixels being gathered along a row, copied when a
  // covered pixel or the end closes it.
  struct OpenStretches {
    std::uint16_t* line;
    const std::uint16_t* source;  // source[column], for target columns
    unsigned end;
    unsigned start = end;  // none open

    void open(unsigned at) {
      if (start == end) start = at;
    }
    void close(unsigned at) {
      if (start < at) std::memcpy(line + start, source + start, (at - start) * 2u);
      start = end;
    }
    // Columns [from, to) of the word starting at `base`, covered as `covered`,
    // which then covers them all.
    void word(std::uint64_t& covered, unsigned base, unsigned from, unsigned to) {
      const std::uint64_t openBits = ~covered;
      covered |= pixelBits(from - base, to - from);
      for (unsigned at = from; at < to;) {
        const unsigned pos = at - base;
        const bool isOpen = ((openBits >> pos) & 1u) != 0;
        const std::uint64_t same = isOpen ? ~(openBits >> pos) : (openBits >> pos);
        const unsigned length = same == 0 ? WORD_PIXELS - pos : static_cast<unsigned>(__builtin_ctzll(same));
        if (isOpen) {
          open(at);
        } else {
          close(at);
        }
        at = std::min(to, at + length);
      }
    }
  };

  static std::size_t wordsFor(int width) { return (static_cast<std::size_t>(width) + WORD_PIXELS - 1) / WORD_PIXELS; }

  std::uint64_t& coveredWord(unsigned word, int y) { return covered_[word * rows_ + static_cast<std::size_t>(y)]; }

  std::uint16_t* pixels_ = nullptr;
  std::ptrdiff_t pitch_ = 0;
  std::size_t rows_ = 0;
  std::vector<std::uint64_t> covered_;
};

}  // namespace ddraw
