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

template <typename Block>
inline void blendBlock(std::uint16_t* out, const std::uint16_t* in, std::uint16_t key) {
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
inline void blendPixels(std::uint16_t* out, const std::uint16_t* in, int count, std::uint16_t key) {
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

inline void copyStretch(std::uint16_t* out, const std::uint16_t* in, int count, bool keyed, std::uint16_t key) {
  if (keyed) {
    blendPixels(out, in, count, key);
  } else {
    copyPixels(out, in, count);
  }
}

// Asks for every line of [from, to) at once: a cold sprite then waits for
// memory about once instead of once a line.
inline void prefetch(const void* from, const void* to) {
  for (auto* line = static_cast<const char*>(from); line < static_cast<const char*>(to); line += 64) {
    __builtin_prefetch(line);
  }
}

}  // namespace

// Clones are chosen at load time through ifunc, which only ELF systems have.
// ThreadSanitizer's instrumented resolver would run before its runtime is up.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && defined(__ELF__) && \
    !defined(__SANITIZE_THREAD__)
__attribute__((target_clones("avx2", "default")))
#endif
void copyOpaqueRuns(std::uint16_t* out, std::ptrdiff_t outStep, const OpaqueRuns& runs, int width, int height,
                    int firstRow, int rows, int left, int right) {
  const std::uint16_t key = runs.key();
  if (firstRow == 0 && rows == height && left == 0 && right == width) {
    prefetch(runs.headers(), runs.blockEnd());
    const std::uint16_t* in = runs.pixels();
    const std::uint16_t* const last = runs.headersEnd();
    for (const std::uint16_t* header = runs.headers(); header != last; header += Stretch::kWords) {
      const int count = Stretch::count(header);
      copyStretch(out + Stretch::row(header) * outStep + Stretch::start(header), in, count, Stretch::keyed(header),
                  key);
      in += count;
    }
    return;
  }
  const std::uint16_t* in = runs.pixels(firstRow);
  const std::uint16_t* const last = runs.headers(firstRow + rows);
  for (const std::uint16_t* header = runs.headers(firstRow); header != last; header += Stretch::kWords) {
    const int start = Stretch::start(header);
    const int count = Stretch::count(header);
    const int from = std::max(start, left);
    const int to = std::min(start + count, right);
    if (from < to) {
      copyStretch(out + (Stretch::row(header) - firstRow) * outStep + (from - left), in + (from - start), to - from,
                  Stretch::keyed(header), key);
    }
    in += count;
  }
}

}  // namespace ddraw
