// Files handed over by another copy of the program started in this folder.
#include "platform/host/sdl/sdl_host_impl.h"

namespace host::sdl {

void SdlHost::receiveHandedFiles() {
  if (!inbox_.open(app_.name)) return;
  inboxWatch_.emplace(inbox_.folder());
  inbox_.setWatched(inboxWatch_->watching());
}

bool SdlHost::handFilesOver(const std::vector<std::string>& files, std::vector<std::string>& refused) {
  return desktop::handOverFromHere(app_.name, files, refused);
}

void SdlHost::noteHandedFiles() {
  // Taken files must reach a window that will still read them: a request
  // is deleted once taken.
  if (!inbox_.isOpen() || window_ == nullptr || closeDelivered_ || quitQueued_) return;
  std::vector<std::string> files = inbox_.take(inboxWatch_->takeChange(), SDL_GetTicks());
  if (!files.empty()) pending_.push_back(desktop::InboxReader::handedFilesEvent(std::move(files)));
}

}  // namespace host::sdl
