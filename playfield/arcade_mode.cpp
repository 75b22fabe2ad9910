// Placeholder until the play field lands: registers itself as the ticking
// mode so the loop runs, ticks and quits on Escape.
#include "playfield/arcade_mode.h"

#include "shell/shell_state.h"

ArcadeMode::ArcadeMode(std::int32_t kind, const char* name) : GameMode(kind, name) { ArcadeMode::setUp(); }
ArcadeMode::~ArcadeMode() = default;
void ArcadeMode::setUp() {}
void ArcadeMode::activate() { tickingMode = this; }
void ArcadeMode::deactivate() { tickingMode = nullptr; }
void ArcadeMode::tick() {}
win32::LRESULT ArcadeMode::handleMessage(win32::HWND, win32::UINT, win32::WPARAM, win32::LPARAM) { return 0; }
