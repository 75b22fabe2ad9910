// Files handed over by another copy of the program started in this folder.
#include "platform/host/sdl/sdl_host_impl.h"

namespace host::sdl {

void SdlHost::receiveHandedFiles() { handOver_.start(app_.name); }

bool SdlHost::handFilesOver(const std::vector<std::string>& files, std::vector<std::string>& refused) {
  return desktop::handOverFromHere(app_.name, files, refused);
}

void SdlHost::noteHandedFiles() {
  // Taken files must reach a window that will still read them.
  if (window_ == nullptr || closeDelivered_ || quitQueued_) return;
  if (std::optional<Event> handed = handOver_.take(SDL_GetTicks())) pending_.push_back(std::move(*handed));
}

}  // namespace host::sdl
