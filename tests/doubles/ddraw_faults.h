// Failures on demand, so that callers' error paths can be exercised: the
// next call of the named operation answers the given code instead of
// working. Linked in place of platform/ddraw/entry_points.cpp.
#pragma once

#include "platform/ddraw/ddraw.h"

namespace ddraw::faults {

enum class Operation { DirectDrawCreate, SetCooperativeLevel, SetDisplayMode, CreateSurface, Lock, GetDC, Count };

void failNext(Operation operation, HRESULT code);
void clearAll();

}  // namespace ddraw::faults
