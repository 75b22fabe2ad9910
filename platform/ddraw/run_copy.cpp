/*
 * Copies packed opaque runs into a target, picking per processor between a build with 256-bit
 * vectors and a portable one. Both entry points wrap the same inlined copyRuns, which takes each
 * clipped part from walkOpaqueRuns and hands it to copyStretch. A stretch without key pixels is
 * copied with overlapping block moves. A keyed one is blended, so its key pixels leave the target
 * as it was. Everything is inlined under each entry point, so each is compiled for its own
 * processor.
 */
#include "platform/ddraw/run_copy.h"

#include <cstring>

#include "platform/ddraw/run_walk.h"

#if defined(__x86_64__) && defined(__GNUC__)
// Only GCC-compatible x86-64 builds get the AVX2 entry point; elsewhere the wide name falls back
// to the plain copy.
#define WZ_WIDE_RUN_COPY 1
#endif

namespace ddraw {

namespace {

// Sixteen pixels: one register where the processor has wide vectors, two
// otherwise.
using Pixels16 = std::uint16_t __attribute__((vector_size(32)));
using Pixels8 = std::uint16_t __attribute__((vector_size(16)));

// Moves one block through a local value with memcpy, so source and target need no alignment and
// the compiler can use one load and one store.
template <typename Block>
[[gnu::always_inline]] inline void copyBlock(std::uint16_t* out, const std::uint16_t* in) {
  Block block;
  std::memcpy(&block, in, sizeof block);
  std::memcpy(out, &block, sizeof block);
}

// Copies `count` pixels without a library call: runs are short and many.
// Two overlapping blocks cover any length between one block and two.
[[gnu::always_inline]] inline void copyPixels(std::uint16_t* out, const std::uint16_t* in, int count) {
  // Worked example, count 21: the loop copies pixels 0..15, then one block at 5..20 covers the
  // last five, rewriting 5..15 with the same source values.
  if (count >= 16) {
    int x = 0;
    for (; x + 16 <= count; x += 16) copyBlock<Pixels16>(out + x, in + x);
    if (x < count) copyBlock<Pixels16>(out + count - 16, in + count - 16);
  } else if (count >= 8) {
    copyBlock<Pixels8>(out, in);
    copyBlock<Pixels8>(out + count - 8, in + count - 8);
  } else if (count >= 4) {
    // For 4 to 7 pixels, two 64-bit words at 0 and count-4 overlap; with count 6 they copy pixels
    // 0..3 and 2..5.
    copyBlock<std::uint64_t>(out, in);
    copyBlock<std::uint64_t>(out + count - 4, in + count - 4);
  } else if (count >= 2) {
    copyBlock<std::uint32_t>(out, in);
    copyBlock<std::uint32_t>(out + count - 2, in + count - 2);
  } else if (count == 1) {
    *out = *in;
  }
}

template <typename Block>
[[gnu::always_inline]] inline void blendBlock(std::uint16_t* out, const std::uint16_t* in, std::uint16_t key) {
  Block source;
  Block target;
  std::memcpy(&source, in, sizeof source);
  std::memcpy(&target, out, sizeof target);
  const Block keep = (Block)(source == key);  // all ones where the key shows the target
  target = (target & keep) | (source & ~keep);
  std::memcpy(out, &target, sizeof target);
}

// Copies the pixels of `count` that are not the key. Blending a pixel twice
// leaves it as blending it once, so blocks may overlap.
[[gnu::always_inline]] inline void blendPixels(std::uint16_t* out, const std::uint16_t* in, int count,
                                               std::uint16_t key) {
  if (count >= 16) {
    int x = 0;
    for (; x + 16 <= count; x += 16) blendBlock<Pixels16>(out + x, in + x, key);
    if (x < count) blendBlock<Pixels16>(out + count - 16, in + count - 16, key);
  } else if (count >= 8) {
    blendBlock<Pixels8>(out, in, key);
    blendBlock<Pixels8>(out + count - 8, in + count - 8, key);
  } else {
    for (int x = 0; x < count; ++x) {
      if (in[x] != key) out[x] = in[x];
    }
  }
}

[[gnu::always_inline]] inline void copyStretch(std::uint16_t* out, const std::uint16_t* in, int count, bool keyed,
                                               std::uint16_t key) {
  // The keyed bit from the stretch header picks the path, so a stretch with no key pixels skips
  // both the compare and the read of the target.
  if (keyed) {
    blendPixels(out, in, count, key);
  } else {
    copyPixels(out, in, count);
  }
}

[[gnu::always_inline]] inline void copyRuns(std::uint16_t* out, std::ptrdiff_t outStep, const OpaqueRuns& runs,
                                            int width, int height, int firstRow, int rows, int left, int right) {
  const std::uint16_t key = runs.key();
  auto part = [=](int row, int column, const std::uint16_t* from, int count, bool keyed)
                  __attribute__((always_inline)) {
                    // The walk gives row and column relative to firstRow and left, and out already
                    // points at column left of the first row, so this addresses the target
                    // directly.
                    copyStretch(out + row * outStep + column, from, count, keyed, key);
                  };
  walkOpaqueRuns(runs, width, height, firstRow, rows, left, right, part);
}

}  // namespace

void copyOpaqueRunsPlain(std::uint16_t* out, std::ptrdiff_t outStep, const OpaqueRuns& runs, int width, int height,
                         int firstRow, int rows, int left, int right) {
  copyRuns(out, outStep, runs, width, height, firstRow, rows, left, right);
}

#if WZ_WIDE_RUN_COPY
__attribute__((target("avx2"))) void copyOpaqueRunsWide(std::uint16_t* out, std::ptrdiff_t outStep,
                                                        const OpaqueRuns& runs, int width, int height, int firstRow,
                                                        int rows, int left, int right) {
  copyRuns(out, outStep, runs, width, height, firstRow, rows, left, right);
}

bool wideRunCopyRuns() {
  // Asked once, on the first call, and kept in a function-local static.
  static const bool available = __builtin_cpu_supports("avx2");
  return available;
}
#else
void copyOpaqueRunsWide(std::uint16_t* out, std::ptrdiff_t outStep, const OpaqueRuns& runs, int width, int height,
                        int firstRow, int rows, int left, int right) {
  copyOpaqueRunsPlain(out, outStep, runs, width, height, firstRow, rows, left, right);
}

bool wideRunCopyRuns() { return false; }
#endif

void copyOpaqueRuns(std::uint16_t* out, std::ptrdiff_t outStep, const OpaqueRuns& runs, int width, int height,
                    int firstRow, int rows, int left, int right) {
  // Chooses on every call, but the test is a cached bool, so it costs one branch per blit.
  if (wideRunCopyRuns()) {
    copyOpaqueRunsWide(out, outStep, runs, width, height, firstRow, rows, left, right);
  } else {
    copyOpaqueRunsPlain(out, outStep, runs, width, height, firstRow, rows, left, right);
  }
}

}  // namespace ddraw
