// What a desktop host keeps to receive the files other copies hand over: the
// inbox of its working folder and the system's watch on it. Watch is the
// host's own (posix::FolderWatch, windows::FolderWatch): made on a folder, it
// tells watching() and takeChange().
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/desktop/hand_over_inbox.h"
#include "platform/host/host.h"

namespace host::desktop {

template <typename Watch>
class HandOverReceiver {
 public:
  // Opens the inbox, made when missing, and watches it; receives nothing
  // when the inbox cannot be made.
  void start(const std::string& appName) {
    if (!inbox_.open(appName)) return;
    watch_.emplace(inbox_.folder());
    inbox_.setWatched(watch_->watching());
  }
  bool started() const { return inbox_.isOpen(); }
  // Null unless started and the system tells of arrivals.
  const Watch* watch() const { return watch_ && watch_->watching() ? &*watch_ : nullptr; }
  // The files of the waiting requests as a drop without a point, when
  // there are any and the inbox was due a look (InboxReader::take); now is
  // a millisecond clock. The requests taken are deleted: call it only when
  // the event will reach the game.
  std::optional<Event> take(std::uint32_t now) {
    if (!inbox_.isOpen()) return std::nullopt;
    std::vector<std::string> files = inbox_.take(watch_->takeChange(), now);
    if (files.empty()) return std::nullopt;
    return InboxReader::handedFilesEvent(std::move(files));
  }

 private:
  InboxReader inbox_;
  std::optional<Watch> watch_;
};

}  // namespace host::desktop
