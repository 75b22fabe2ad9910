// A surface's pixels other than its colour key, packed for keyed blits: the
// stretches of each row with where they go, and their pixels one after
// another in one buffer, so that a blit streams that buffer and never reads
// the transparent margins.
//
// Opaque runs separated by a short gap form one keyed stretch: one
// compare-and-blend over the gap costs less than starting another run.
#pragma once

#include <cstdint>
#include <vector>

namespace ddraw {

struct Stretch {
  std::uint32_t pixels;  // where its pixels start in the pixel buffer
  std::uint16_t row;
  std::uint16_t start;   // first column
  std::uint16_t count;
  std::uint16_t keyed;   // nonzero: holds key pixels too, to be skipped
};

class OpaqueRuns {
 public:
  // Wider or taller surfaces have no runs: their places do not fit a word.
  static constexpr int kLargestSide = 0xFFFF;
  // Gaps of key pixels shorter than this stay inside a keyed stretch.
  static constexpr int kShortestGap = 8;

  // Packs `height` rows of `width` pixels, `pitchPixels` apart.
  void build(const std::uint16_t* pixels, int width, int height, int pitchPixels, std::uint16_t key);
  void clear();
  bool builtFor(std::uint16_t key) const { return built_ && key_ == key; }
  // False after a build for a surface too large to pack.
  bool packed() const { return packed_; }
  std::uint16_t key() const { return key_; }
  int height() const { return static_cast<int>(rowFirst_.size()) - 1; }

  // The stretches of rows [first, last), top to bottom, left to right.
  const Stretch* begin(int first) const { return stretches_.data() + rowFirst_[static_cast<std::size_t>(first)]; }
  const Stretch* end(int last) const { return stretches_.data() + rowFirst_[static_cast<std::size_t>(last)]; }
  const Stretch* begin() const { return stretches_.data(); }
  const Stretch* end() const { return stretches_.data() + stretches_.size(); }
  const std::uint16_t* pixels() const { return pixels_.data(); }
  std::size_t pixelCount() const { return pixels_.size(); }

 private:
  std::vector<Stretch> stretches_;
  std::vector<std::uint16_t> pixels_;
  std::uint16_t key_ = 0;
  bool built_ = false;
  bool packed_ = false;
  std::vector<std::uint32_t> rowFirst_;  // each row's first stretch, then the total
};

}  // namespace ddraw
