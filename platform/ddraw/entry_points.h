// The work behind the free entry point (entry_points.cpp).
#pragma once

#include "platform/ddraw/ddraw.h"

namespace ddraw {

HRESULT createDirectDraw(IDirectDraw** object);

}  // namespace ddraw
