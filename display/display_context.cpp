#include "display/display_context.h"

#include <cstdio>
#include <cstdlib>

#include "display/display.h"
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
  releaseDisplay();
  if (activeContext == this) activeContext = nullptr;
}

DisplayContext& display() {
  if (activeContext == nullptr) {
    std::fputs("wuzzles: display used without its context\n", stderr);
    std::abort();
  }
  return *activeContext;
}
