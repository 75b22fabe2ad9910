// Keyed copying from a surface's packed opaque runs: only the runs' words are
// read, one buffer front to back, and only their pixels written.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/ddraw/opaque_runs.h"

namespace ddraw {

// Copies rows firstRow .. firstRow + rows - 1 of the packed source, columns
// [left, right) of a source of width x height pixels. `out` points at where
// column `left` of the first row goes; outStep is in pixels. Takes the masked
// copy where it is in use (run_copy_masked.h), else the portable one.
void copyOpaqueRuns(std::uint16_t* out, std::ptrdiff_t outStep, const OpaqueRuns& runs, int width, int height,
                    int firstRow, int rows, int left, int right);

}  // namespace ddraw
