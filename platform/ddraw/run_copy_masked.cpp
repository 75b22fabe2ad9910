#include "platform/ddraw/run_copy_masked.h"

#include "platform/ddraw/run_walk.h"

#if defined(__x86_64__) && defined(__GNUC__)
#define WZ_MASKED_COPY 1
#include <immintrin.h>
#endif

namespace ddraw {

#if WZ_MASKED_COPY

namespace {

#define WZ_MASKED_TARGET __attribute__((target("avx512f,avx512bw,avx512vl,bmi2")))

// Writes the pixels of `count` that are not the key. A stretch without key
// pixels passes the compare whole, so every stretch takes this one path.
WZ_MASKED_TARGET inline void copyStretch(std::uint16_t* out, const std::uint16_t* in, int count, __m512i keys) {
  int x = 0;
  for (; x + 32 <= count; x += 32) {
    const __m512i pixels = _mm512_loadu_si512(in + x);
    _mm512_mask_storeu_epi16(out + x, _mm512_cmpneq_epi16_mask(pixels, keys), pixels);
  }
  if (x < count) {
    const __mmask32 inside = _bzhi_u32(~0u, static_cast<unsigned>(count - x));
    const __m512i pixels = _mm512_maskz_loadu_epi16(inside, in + x);
    _mm512_mask_storeu_epi16(out + x, _mm512_mask_cmpneq_epi16_mask(inside, pixels, keys), pixels);
  }
}

// The masked copy as the walk's way of writing a part. The key is kept as a
// word: a vector member would not pass through the walk's plain code.
struct MaskedPartCopy {
  std::uint16_t* out;
  std::ptrdiff_t outStep;
  std::uint16_t key;
  WZ_MASKED_TARGET void operator()(int row, int column, const std::uint16_t* in, int count, bool) const {
    copyStretch(out + row * outStep + column, in, count, _mm512_set1_epi16(static_cast<short>(key)));
  }
};

bool allowed = true;

}  // namespace

bool maskedCopyInUse() {
  static const bool available = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                                __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("bmi2");
  return available && allowed;
}

void allowMaskedCopy(bool allow) { allowed = allow; }

WZ_MASKED_TARGET void copyOpaqueRunsMasked(std::uint16_t* out, std::ptrdiff_t outStep, const OpaqueRuns& runs,
                                           int width, int height, int firstRow, int rows, int left, int right) {
  walkOpaqueRuns(runs, width, height, firstRow, rows, left, right, MaskedPartCopy{out, outStep, runs.key()});
}

#else

bool maskedCopyInUse() { return false; }

void allowMaskedCopy(bool) {}

void copyOpaqueRunsMasked(std::uint16_t*, std::ptrdiff_t, const OpaqueRuns&, int, int, int, int, int, int) {}

#endif

}  // namespace ddraw
