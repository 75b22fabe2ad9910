// Files handed over by another copy of the program started in this folder.
#include "platform/host/win32/win32_host_impl.h"

namespace host::windows {

void Win32Host::receiveHandedFiles() { handOver_.start(app_.name); }

bool Win32Host::handFilesOver(const std::vector<std::string>& files, std::vector<std::string>& refused) {
  return desktop::handOverFromHere(app_.name, files, refused);
}

void Win32Host::noteHandedFiles() {
  // Taken files must reach a window that will still read them.
  if (window_ == nullptr || closeDelivered_ || inModal_) return;
  if (std::optional<Event> handed = handOver_.take(::GetTickCount())) pending_.push_back(std::move(*handed));
}

}  // namespace host::windows
