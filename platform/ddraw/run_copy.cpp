#include "platform/ddraw/run_copy.h"

#include <algorithm>
#include <cstring>

namespace ddraw {

namespace {

// Sixteen pixels: one register where the processor has wide vectors, two
// otherwise.
using Pixels16 = std::uint16_t __attribute__((vector_size(32)));
using Pixels8 = std::uint16_t __attribute__((vector_size(16)));

template <typename Block>
inline void copyBlock(std::uint16_t* out, const std::uint16_t* in) {
  Block block;
  std::memcpy(&block, in, sizeof block);
  std::memcpy(out, &block, sizeof block);
}

// Copies `count` pixels without a library call: runs are short and many.
// Two overlapping blocks cover any length between one block and two.
inline void copyPixels(std::uint16_t* out, const std::uint16_t* in, int count) {
  if (count >= 16) {
    int x = 0;
    for (; x + 16 <= count; x += 16) copyBlock<Pixels16>(out + x, in + x);
    if (x < count) copyBlock<Pixels16>(out + count - 16, in + count - 16);
  } else if (count >= 8) {
    copyBlock<Pixels8>(out, in);
    copyBlock<Pixels8>(out + count - 8, in + count - 8);
  } else if (count >= 4) {
    copyBlock<std::uint64_t>(out, in);
    copyBlock<std::uint64_t>(out + count - 4, in + count - 4);
  } else if (count >= 2) {
    copyBlock<std::uint32_t>(out, in);
    copyBlock<std::uint32_t>(out + count - 2, in + count - 2);
  } else if (count == 1) {
    *out = *in;
  }
}

}  // namespace

// Clones are chosen at load time through ifunc, which only ELF systems have.
// ThreadSanitizer's instrumented resolver would run before its runtime is up.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && defined(__ELF__) && \
    !defined(__SANITIZE_THREAD__)
__attribute__((target_clones("avx2", "default")))
#endif
void copyOpaqueRuns(std::uint16_t* out, std::ptrdiff_t outStep, const std::uint16_t* in, std::ptrdiff_t inStep,
                    const OpaqueRuns& runs, int firstRow, int rows, int left, int right) {
  for (int row = 0; row < rows; ++row, out += outStep, in += inStep) {
    const OpaqueRun* end = runs.rowEnd(firstRow + row);
    for (const OpaqueRun* run = runs.rowBegin(firstRow + row); run != end && run->start < right; ++run) {
      const int from = std::max(run->start, left);
      const int to = std::min(run->end, right);
      if (from < to) copyPixels(out + (from - left), in + (from - left), to - from);
    }
  }
}

}  // namespace ddraw
