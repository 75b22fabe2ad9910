// Keyed copying through a surface's opaque runs: only the runs' pixels are
// read and written.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/ddraw/opaque_runs.h"

namespace ddraw {

// Copies rows firstRow .. firstRow + rows - 1 of the source, columns
// [left, right). `out` and `in` point at column `left` of the first row;
// steps are in pixels.
void copyOpaqueRuns(std::uint16_t* out, std::ptrdiff_t outStep, const std::uint16_t* in, std::ptrdiff_t inStep,
                    const OpaqueRuns& runs, int firstRow, int rows, int left, int right);

}  // namespace ddraw
