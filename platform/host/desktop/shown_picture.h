// What the window last showed of the game's picture, so that showing the
// next frame converts and sends only the rows that changed.
#pragma once

#include <cstdint>
#include <vector>

namespace host::desktop {

struct RowSpan {
  int first = 0;
  int count = 0;
};

class ShownPicture {
 public:
  // The rows of the picture that differ from what was shown, from the first
  // changed row to the last; they are taken as shown. Everything, after
  // forget() or when the size changed; nothing (count 0) when no pixel did.
  RowSpan takeChanges(const std::uint16_t* pixels, int width, int height, int pitchBytes);
  // The window no longer shows what was recorded (a new surface, something
  // drawn over it): the next frame is shown whole.
  void forget() { width_ = 0; }

 private:
  bool rowDiffers(const std::uint16_t* pixels, int pitchBytes, int row) const;
  void keepRows(const std::uint16_t* pixels, int pitchBytes, RowSpan rows);

  std::vector<std::uint16_t> shown_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace host::desktop
