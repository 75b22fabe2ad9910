// While a modal dialog or message box runs its own loop, the window's events
// are not the game's. What the game must still learn is kept, the last
// change of activation, files that arrived and a close, and told once the
// dialog ends in that order, so that a close is the last thing the game hears.
#pragma once

#include <optional>
#include <vector>

#include "platform/host/host.h"

namespace host::desktop {

class ModalEvents {
 public:
  // An event that arrived while the dialog was open.
  void note(const Event& event);
  // What the game hears when the dialog ends, in order; everything noted is
  // forgotten here and only here.
  std::vector<Event> takeReplay();
  // The player asked to close the window while the dialog was open.
  bool closeNoted() const { return close_; }

 private:
  bool close_ = false;
  std::optional<bool> active_;
  std::vector<Event> filesDropped_;
};

}  // namespace host::desktop
