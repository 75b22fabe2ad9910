// The copy of packed runs with 512-bit masked moves: each stretch is written
// 32 pixels at a time with one store that leaves the key pixels and the
// pixels past its end untouched, so neither the target is read nor the
// length sorted into cases.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/ddraw/opaque_runs.h"

namespace ddraw {

// Whether blits take the masked copy: this processor and build have the
// masked moves, and it is allowed.
bool maskedCopyInUse();
// Allowed unless turned off; tests turn it off to check the portable copy
// on processors that have the masked moves.
void allowMaskedCopy(bool allowed);

// As copyOpaqueRuns; only to be called when maskedCopyInUse().
void copyOpaqueRunsMasked(std::uint16_t* out, std::ptrdiff_t outStep, const OpaqueRuns& runs, int width,
                          int height, int firstRow, int rows, int left, int right);

}  // namespace ddraw
