// A surface's pixels other than its colour key, packed for keyed blits into
// one block: first a short header for each stretch of each row, then the
// stretches' pixels one after another. A blit streams that one block and
// never reads the transparent margins; each header stands at a place known
// in advance, so the processor can run ahead of the copying.
//
// Opaque runs separated by a short gap form one keyed stretch: one
// compare-and-blend over the gap costs less than starting another run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

namespace ddraw {

// The words of one stretch's header: row, first column, and pixel count
// with kKeyedBit set when the stretch holds key pixels too.
struct Stretch {
  static constexpr int kWords = 3;
  static constexpr std::uint16_t kKeyedBit = 0x8000;

  static int row(const std::uint16_t* header) { return header[0]; }
  static int start(const std::uint16_t* header) { return header[1]; }
  static int count(const std::uint16_t* header) { return header[2] & ~kKeyedBit; }
  static bool keyed(const std::uint16_t* header) { return (header[2] & kKeyedBit) != 0; }
};

// Blocks start on a cache line, so that where the heap puts a block does not
// change which loads of the copy cross a line.
template <typename T>
struct LineAligned {
  using value_type = T;
  static constexpr std::align_val_t kLine{64};
  LineAligned() = default;
  template <typename U>
  LineAligned(const LineAligned<U>&) {}
  T* allocate(std::size_t count) { return static_cast<T*>(::operator new(count * sizeof(T), kLine)); }
  void deallocate(T* block, std::size_t) { ::operator delete(block, kLine); }
  template <typename U>
  bool operator==(const LineAligned<U>&) const {
    return true;
  }
};

class OpaqueRuns {
 public:
  // Wider or taller surfaces have no runs: a count must leave the keyed bit.
  static constexpr int kLargestSide = 0x7FFF;
  // Gaps of key pixels shorter than this stay inside a keyed stretch.
  static constexpr int kShortestGap = 8;

  // Packs `height` rows of `width` pixels, `pitchPixels` apart.
  void build(const std::uint16_t* pixels, int width, int height, int pitchPixels, std::uint16_t key);
  void clear();
  bool builtFor(std::uint16_t key) const { return built_ && key_ == key; }
  // False after a build for a surface too large to pack.
  bool packed() const { return packed_; }
  std::uint16_t key() const { return key_; }
  // The smallest rectangle holding every pixel other than the key; empty
  // (right <= left) when there is none.
  int opaqueLeft() const { return opaqueLeft_; }
  int opaqueTop() const { return opaqueTop_; }
  int opaqueRight() const { return opaqueRight_; }
  int opaqueBottom() const { return opaqueBottom_; }

  // The headers of all stretches, top to bottom, left to right, and the
  // pixels of the first stretch, those of the others following in turn.
  const std::uint16_t* headers() const { return block_.data(); }
  const std::uint16_t* headersEnd() const { return block_.data() + pixelsAt_; }
  const std::uint16_t* pixels() const { return block_.data() + pixelsAt_; }
  const std::uint16_t* blockEnd() const { return block_.data() + block_.size(); }
  // The same from row `row` on.
  const std::uint16_t* headers(int row) const {
    return block_.data() + Stretch::kWords * rowFirst_[static_cast<std::size_t>(row)];
  }
  const std::uint16_t* pixels(int row) const { return pixels() + rowPixels_[static_cast<std::size_t>(row)]; }

 private:
  // What queueing a blit reads comes first, then what drawing it whole
  // reads: 40 bytes, on the surface's first cache line.
  std::uint16_t key_ = 0;
  bool built_ = false;
  bool packed_ = false;
  std::uint16_t opaqueLeft_ = 0;
  std::uint16_t opaqueTop_ = 0;
  std::uint16_t opaqueRight_ = 0;
  std::uint16_t opaqueBottom_ = 0;
  std::uint32_t pixelsAt_ = 0;
  std::vector<std::uint16_t, LineAligned<std::uint16_t>> block_;
  // Each row's first stretch and first pixel, then the totals.
  std::vector<std::uint32_t> rowFirst_;
  std::vector<std::uint32_t> rowPixels_;
};

}  // namespace ddraw
