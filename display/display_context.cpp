/*
 * Holds the library's single display state. The global instance makes itself the active context
 * when it is constructed. display() hands that context to every operation and aborts if none is
 * active. Destruction frees the fonts, then the surfaces.
 */
#include "display/display_context.h"

#include <cstdio>
#include <cstdlib>

#include "platform/gdi/gdi.h"

namespace {
DisplayContext* activeContext = nullptr;
}

DisplayContext theDisplayContext;

DisplayContext::DisplayContext() { activeContext = this; }

DisplayContext::~DisplayContext() {
  for (win32::HFONT& font : fonts) {
    if (font != nullptr) win32::DeleteObject(font);
    font = nullptr;
  }
  releaseSurfaces();
  // Clears the active pointer only if it still names this object.
  if (activeContext == this) activeContext = nullptr;
}

void DisplayContext::releaseSurfaces() {
  if (directDraw == nullptr) return;
  if (primary != nullptr) {
    primary->Release();
    primary = nullptr;
  }
  // The back buffer went with the primary's chain.
  backBuffer = nullptr;
  directDraw->Release();
  directDraw = nullptr;
}

DisplayContext& display() {
  if (activeContext == nullptr) {
    std::fputs("wuzzles: display used without its context\n", stderr);
    std::abort();
  }
  return *activeContext;
}
