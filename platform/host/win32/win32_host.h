// The desktop host on the real Win32 API: window, GDI presentation, waveOut
// audio, the common dialogs and message boxes.
#pragma once

#include <memory>

#include "platform/host/host.h"

namespace host::windows {

// Registers the window class; null (with the reason on stderr) when the
// system refuses it.
std::unique_ptr<Host> createWin32Host(const AppIdentity& app, bool startInDesktopWindow);

}  // namespace host::windows
