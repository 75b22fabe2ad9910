// When a changed picture is shown: at most once per display refresh, so a
// game that draws faster than the display spends no time showing frames
// nobody sees, and a wait never outlasts a picture that is due.
#pragma once

#include <cstdint>

namespace host::desktop {

class FramePacing {
 public:
  // The display's refresh rate; an unknown one (0 or 1) keeps 60 Hz.
  void setRefreshRate(int hertz);
  std::uint32_t intervalMs() const { return intervalMs_; }

  void changed() { dirty_ = true; }
  bool dirty() const { return dirty_; }
  // Times are the host's wrapping millisecond clock.
  bool due(std::uint32_t now) const { return dirty_ && msUntilDue(now) == 0; }
  void shown(std::uint32_t now);
  // How long a wait may last before a changed picture must be shown.
  std::uint32_t limitWait(std::uint32_t waitMs, std::uint32_t now) const;

 private:
  std::uint32_t msUntilDue(std::uint32_t now) const;

  std::uint32_t intervalMs_ = 16;
  std::uint32_t lastShown_ = 0;
  bool dirty_ = false;
};

}  // namespace host::desktop
