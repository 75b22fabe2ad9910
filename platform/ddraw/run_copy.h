// Keyed copying from a surface's packed opaque runs: only the runs' words are
// read, one buffer front to back, and only their pixels written.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/ddraw/opaque_runs.h"

namespace ddraw {

// Copies rows firstRow .. firstRow + rows - 1 of the packed source, columns
// [left, right) of a source of width x height pixels. `out` points at where
// column `left` of the first row goes; outStep is in pixels. Takes the wide
// copy where the processor has it, else the plain one.
void copyOpaqueRuns(std::uint16_t* out, std::ptrdiff_t outStep, const OpaqueRuns& runs, int width, int height,
                    int firstRow, int rows, int left, int right);

// The two ways, each built for its processor: 256-bit vectors (x86-64 with
// AVX2; elsewhere the plain one again) and any processor's. Named so that
// tests can run each on the processors that have it.
void copyOpaqueRunsWide(std::uint16_t* out, std::ptrdiff_t outStep, const OpaqueRuns& runs, int width, int height,
                        int firstRow, int rows, int left, int right);
void copyOpaqueRunsPlain(std::uint16_t* out, std::ptrdiff_t outStep, const OpaqueRuns& runs, int width, int height,
                         int firstRow, int rows, int left, int right);
// Whether this processor runs the wide copy.
bool wideRunCopyRuns();

}  // namespace ddraw
