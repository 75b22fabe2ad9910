// The runs of pixels in each row of a surface that differ from its colour
// key. A keyed blit then copies those runs and never looks at the margins.
#pragma once

#include <cstdint>
#include <vector>

namespace ddraw {

struct OpaqueRun {
  std::int32_t start;
  std::int32_t end;  // one past the last opaque pixel
};

class OpaqueRuns {
 public:
  // Scans `height` rows of `width` pixels, `pitchPixels` apart.
  void build(const std::uint16_t* pixels, int width, int height, int pitchPixels, std::uint16_t key);
  void clear();
  bool builtFor(std::uint16_t key) const { return built_ && key_ == key; }
  // Many short runs (a lattice) cost more one by one than a scan of every
  // pixel: on average a run must stand for a stretch of 16 pixels.
  bool worthwhile() const { return worthwhile_; }

  const OpaqueRun* rowBegin(int y) const { return runs_.data() + rowFirst_[static_cast<std::size_t>(y)]; }
  const OpaqueRun* rowEnd(int y) const { return runs_.data() + rowFirst_[static_cast<std::size_t>(y) + 1]; }

 private:
  std::vector<OpaqueRun> runs_;
  std::vector<std::uint32_t> rowFirst_;  // index of each row's first run, and the total at the end
  std::uint16_t key_ = 0;
  bool built_ = false;
  bool worthwhile_ = false;
};

}  // namespace ddraw
