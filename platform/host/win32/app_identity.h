// How the taskbar and the window list name the game: by the program's
// application id and display name, while the window keeps the title the
// game gave it.
#pragma once

#include <windows.h>

#include "platform/host/host.h"

namespace host::windows {

// For the whole process, before the first window: the taskbar groups its
// windows under the id the Start-menu entry carries.
void claimAppIdentity(const AppIdentity& app);

// For one window: its id, and the name the taskbar shows for it when pinned
// or grouped.
void nameWindowForTaskbar(HWND window, const AppIdentity& app);

}  // namespace host::windows
