/*
 * Builds the front-to-back drawing with a word writer that uses 512-bit masked loads, compares and
 * stores. This version is compiled only for x86-64 with GCC-compatible compilers; elsewhere the
 * same name falls back to the portable writer. The target attribute enables these instructions for
 * just these functions, so callers must run them only on processors that have them.
 */
#include "platform/ddraw/deferred_draw.h"

#if defined(__x86_64__) && defined(__GNUC__)
#define WZ_MASKED_WORD 1
#include <immintrin.h>
#endif

namespace ddraw {

#if WZ_MASKED_WORD

#define WZ_MASKED_TARGET __attribute__((target("avx512f,avx512bw,avx512vl")))

namespace {

// Two halves of 32 pixels: masked loads read only the span, the compare
// gives the opaque bits whole, and masked stores write only the pixels
// chosen.
struct MaskedWordCopy {
  WZ_MASKED_TARGET std::uint64_t operator()(const CoveredWord& word, std::uint64_t covered, bool keyed,
                                            std::uint16_t key) const {
    // A 64-pixel span splits into two 32-lane masks, one per 512-bit half.
    const auto lowSpan = static_cast<__mmask32>(word.span);
    const auto highSpan = static_cast<__mmask32>(word.span >> 32);
    // Lanes outside the span are zeroed and never read, so a word at a row's end does not read
    // past its source.
    const __m512i low = _mm512_maskz_loadu_epi16(lowSpan, word.in);
    const __m512i high = _mm512_maskz_loadu_epi16(highSpan, word.in + 32);
    std::uint64_t opaque = word.span;
    if (keyed) {
      const __m512i keys = _mm512_set1_epi16(static_cast<short>(key));
      // Comparing under the span mask leaves pixels outside the span out of opaque, exactly as the
      // portable loop does.
      opaque = static_cast<std::uint64_t>(_mm512_mask_cmpneq_epi16_mask(lowSpan, low, keys)) |
               static_cast<std::uint64_t>(_mm512_mask_cmpneq_epi16_mask(highSpan, high, keys)) << 32;
    }
    const std::uint64_t write = opaque & ~covered;
    // Only pixels that are both opaque and uncovered are stored; every other target pixel is left
    // untouched.
    _mm512_mask_storeu_epi16(word.out, static_cast<__mmask32>(write), low);
    _mm512_mask_storeu_epi16(word.out + 32, static_cast<__mmask32>(write >> 32), high);
    return covered | opaque;
  }
};

}  // namespace

WZ_MASKED_TARGET std::size_t drawFrontToBackMasked(CoveredTarget& target, const std::vector<DeferredCopy>& copies) {
  return drawFrontToBack(target, copies, MaskedWordCopy{});
}

#else

std::size_t drawFrontToBackMasked(CoveredTarget& target, const std::vector<DeferredCopy>& copies) {
  return drawFrontToBackPortable(target, copies);
}

#endif

}  // namespace ddraw
