#include "platform/host/desktop/modal_events.h"

namespace host::desktop {

void ModalEvents::note(const Event& event) {
  if (event.type == EventType::Close) close_ = true;
  if (event.type == EventType::Activate) active_ = event.active;
}

std::vector<Event> ModalEvents::takeReplay() {
  std::vector<Event> replay;
  if (active_) {
    Event activate;
    activate.type = EventType::Activate;
    activate.active = *active_;
    replay.push_back(activate);
  }
  if (close_) {
    Event close;
    close.type = EventType::Close;
    replay.push_back(close);
  }
  active_.reset();
  close_ = false;
  return replay;
}

}  // namespace host::desktop
