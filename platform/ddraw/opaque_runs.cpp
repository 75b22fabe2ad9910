#include "platform/ddraw/opaque_runs.h"

namespace ddraw {

void OpaqueRuns::build(const std::uint16_t* pixels, int width, int height, int pitchPixels, std::uint16_t key) {
  runs_.clear();
  rowFirst_.assign(static_cast<std::size_t>(height) + 1, 0);
  for (int y = 0; y < height; ++y) {
    rowFirst_[static_cast<std::size_t>(y)] = static_cast<std::uint32_t>(runs_.size());
    const std::uint16_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitchPixels;
    int x = 0;
    while (x < width) {
      while (x < width && row[x] == key) ++x;
      if (x == width) break;
      const int start = x;
      while (x < width && row[x] != key) ++x;
      runs_.push_back(OpaqueRun{start, x});
    }
  }
  rowFirst_[static_cast<std::size_t>(height)] = static_cast<std::uint32_t>(runs_.size());
  key_ = key;
  built_ = true;
  worthwhile_ = runs_.size() * 16 <= static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

void OpaqueRuns::clear() {
  built_ = false;
  worthwhile_ = false;
  runs_.clear();
  rowFirst_.clear();
}

}  // namespace ddraw
