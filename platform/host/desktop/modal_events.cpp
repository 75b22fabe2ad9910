/*
 * Records a close, the latest activation state and dropped-file events during a modal loop, then
 * replays them once.
 */
#include "platform/host/desktop/modal_events.h"

#include <utility>

namespace host::desktop {

void ModalEvents::note(const Event& event) {
  if (event.type == EventType::Close) close_ = true;
  if (event.type == EventType::Activate) active_ = event.active;
  // Eggs are never lost to a message box that happened to be open.
  if (event.type == EventType::FilesDropped) filesDropped_.push_back(event);
}

std::vector<Event> ModalEvents::takeReplay() {
  std::vector<Event> replay;
  if (active_) {
    Event activate;
    activate.type = EventType::Activate;
    activate.active = *active_;
    replay.push_back(activate);
  }
  // Dropped-file events keep their arrival order; repeated activation changes collapse to the last
  // one.
  for (Event& dropped : filesDropped_) replay.push_back(std::move(dropped));
  if (close_) {
    Event close;
    close.type = EventType::Close;
    replay.push_back(close);
  }
  active_.reset();
  filesDropped_.clear();
  close_ = false;
  return replay;
}

}  // namespace host::desktop
