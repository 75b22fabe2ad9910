// Files handed over by another copy of the program started in this folder.
#include <cstdio>
#include <utility>

#include "platform/host/desktop/hand_over_inbox.h"
#include "platform/host/sdl/sdl_host_impl.h"

namespace host::sdl {

void SdlHost::receiveHandedFiles() {
  inbox_ = desktop::openInboxHere(app_.name);
  if (!inbox_) return;
  inboxWatch_ = posix::FolderWatch(*inbox_);
  if (!inboxWatch_.watching()) {
    std::fprintf(stderr, "%s: the inbox is looked at every %u s, without notices\n", app_.name.c_str(),
                 desktop::UNWATCHED_INBOX_LOOK_MS / 1000);
  }
  // Requests left by a copy that raced with this one's start.
  inboxWaiting_ = true;
}

bool SdlHost::handFilesOver(const std::vector<std::string>& files, std::vector<std::string>& refused) {
  return desktop::handOverFromHere(app_.name, files, refused);
}

void SdlHost::noteHandedFiles() {
  // Taken files must reach a window that will still read them: a request
  // is deleted once taken.
  if (!inbox_ || window_ == nullptr || closeDelivered_ || quitQueued_) return;
  const std::uint32_t now = SDL_GetTicks();
  const bool changed = inboxWatch_.takeChange();
  const bool unwatchedLookDue = !inboxWatch_.watching() && now - lastInboxLook_ >= desktop::UNWATCHED_INBOX_LOOK_MS;
  if (!changed && !inboxWaiting_ && !unwatchedLookDue) return;
  lastInboxLook_ = now;
  std::vector<std::string> files = desktop::takeHandedFiles(*inbox_, app_.name, inboxWaiting_);
  if (files.empty()) return;
  Event handed;
  handed.type = EventType::FilesDropped;
  handed.files = std::move(files);
  handed.atPoint = false;
  pending_.push_back(std::move(handed));
}

}  // namespace host::sdl
