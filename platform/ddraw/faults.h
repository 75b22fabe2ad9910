// Failures on demand, so callers' error paths can be exercised: the next
// call of the named operation answers the given code instead of working.
#pragma once

#include "platform/ddraw/ddraw.h"

namespace ddraw::faults {

enum class Operation { DirectDrawCreate, SetCooperativeLevel, SetDisplayMode, CreateSurface, Lock, GetDC, Count };

void failNext(Operation operation, HRESULT code);
void clearAll();
// Consumes a pending failure: DD_OK when none is set.
HRESULT take(Operation operation);

}  // namespace ddraw::faults
