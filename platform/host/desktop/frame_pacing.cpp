/*
 * Limits showing a changed picture to once per refresh interval, timed from the last show on a
 * wrapping millisecond clock.
 */
#include "platform/host/desktop/frame_pacing.h"

#include <algorithm>

namespace host::desktop {

void FramePacing::setRefreshRate(int hertz) {
  // Integer division: 60 Hz gives 16 ms, 144 Hz gives 6 ms.
  intervalMs_ = hertz > 1 ? 1000u / static_cast<std::uint32_t>(hertz) : 16u;
}

void FramePacing::shown(std::uint32_t now) {
  dirty_ = false;
  lastShown_ = now;
}

std::uint32_t FramePacing::msUntilDue(std::uint32_t now) const {
  // Unsigned subtraction: right across the clock's wrap.
  const std::uint32_t since = now - lastShown_;
  return since >= intervalMs_ ? 0 : intervalMs_ - since;
}

std::uint32_t FramePacing::limitWait(std::uint32_t waitMs, std::uint32_t now) const {
  return dirty_ ? std::min(waitMs, msUntilDue(now)) : waitMs;
}

}  // namespace host::desktop
