#include "platform/dsound/voice.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace dsound {

namespace {

// The top 24 bits of the fraction are all a float holds anyway; a signed
// 32-bit conversion is the cheap one.
constexpr float kFractionScale = 1.0f / 16777216.0f;

#if defined(__SSE2__)
// Four output frames at a time. Each frame's two neighbouring source frames
// sit next to each other, so one load fetches both; the fractions come from
// the low words of the four positions, which advance in vector lanes. The
// arithmetic is the scalar loop's, lane by lane, so the results are the same.
struct FourFrames {
  __m128i lows;   // low 32 bits of the four read positions
  __m128i lowStep;

  FourFrames(std::uint64_t pos, std::uint64_t step)
      : lows(_mm_set_epi32(static_cast<int>(pos + 3 * step), static_cast<int>(pos + 2 * step),
                           static_cast<int>(pos + step), static_cast<int>(pos))),
        lowStep(_mm_set1_epi32(static_cast<int>(4 * step))) {}

  __m128 nextFractions() {
    const __m128 fraction = _mm_mul_ps(_mm_cvtepi32_ps(_mm_srli_epi32(lows, 8)), _mm_set1_ps(kFractionScale));
    lows = _mm_add_epi32(lows, lowStep);
    return fraction;
  }
};

// A mono voice's four interpolated samples; advances pos by four steps.
inline __m128 monoFour(const float* samples, std::uint64_t& pos, std::uint64_t step, __m128 fraction) {
  const float* p0 = samples + (pos >> 32);
  const float* p1 = samples + ((pos + step) >> 32);
  const float* p2 = samples + ((pos + 2 * step) >> 32);
  const float* p3 = samples + ((pos + 3 * step) >> 32);
  pos += 4 * step;
  const __m128 first = _mm_loadh_pi(_mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(p0)),
                                    reinterpret_cast<const __m64*>(p1));
  const __m128 second = _mm_loadh_pi(_mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(p2)),
                                     reinterpret_cast<const __m64*>(p3));
  const __m128 a = _mm_shuffle_ps(first, second, _MM_SHUFFLE(2, 0, 2, 0));
  const __m128 b = _mm_shuffle_ps(first, second, _MM_SHUFFLE(3, 1, 3, 1));
  return _mm_add_ps(a, _mm_mul_ps(_mm_sub_ps(b, a), fraction));
}

// Two frames of a stereo voice, left and right of each, interpolated.
inline __m128 stereoTwo(const float* samples, std::uint64_t& pos, std::uint64_t step, __m128 fraction) {
  const __m128 first = _mm_loadu_ps(samples + 2 * (pos >> 32));
  const __m128 second = _mm_loadu_ps(samples + 2 * ((pos + step) >> 32));
  pos += 2 * step;
  const __m128 a = _mm_movelh_ps(first, second);
  const __m128 b = _mm_movehl_ps(second, first);
  return _mm_add_ps(a, _mm_mul_ps(_mm_sub_ps(b, a), fraction));
}
#endif

template <int Channels>
void mixSpan(const Voice& voice, float* out, int frames, std::uint64_t& position,
             std::uint64_t step) {
  const float* samples = voice.samples.data();
  const float left = voice.gainLeft;
  const float right = voice.gainRight;
  std::uint64_t pos = position;
  int i = 0;
#if defined(__SSE2__)
  if (frames >= 4) {
    FourFrames block(pos, step);
    const __m128 gains = _mm_setr_ps(left, right, left, right);
    for (; i + 4 <= frames; i += 4) {
      const __m128 fraction = block.nextFractions();
      float* o = out + 2 * i;
      if constexpr (Channels == 1) {
        const __m128 value = monoFour(samples, pos, step, fraction);
        const __m128 low = _mm_mul_ps(_mm_unpacklo_ps(value, value), gains);
        const __m128 high = _mm_mul_ps(_mm_unpackhi_ps(value, value), gains);
        _mm_storeu_ps(o, _mm_add_ps(_mm_loadu_ps(o), low));
        _mm_storeu_ps(o + 4, _mm_add_ps(_mm_loadu_ps(o + 4), high));
      } else {
        const __m128 low = _mm_mul_ps(stereoTwo(samples, pos, step, _mm_unpacklo_ps(fraction, fraction)), gains);
        const __m128 high = _mm_mul_ps(stereoTwo(samples, pos, step, _mm_unpackhi_ps(fraction, fraction)), gains);
        _mm_storeu_ps(o, _mm_add_ps(_mm_loadu_ps(o), low));
        _mm_storeu_ps(o + 4, _mm_add_ps(_mm_loadu_ps(o + 4), high));
      }
    }
  }
#endif
  for (; i < frames; ++i) {
    const std::size_t index = static_cast<std::size_t>(pos >> 32) * Channels;
    const float fraction = static_cast<float>(static_cast<std::int32_t>((pos >> 8) & 0xFFFFFF)) * kFractionScale;
    const float a = samples[index];
    const float l = a + (samples[index + Channels] - a) * fraction;
    const float b = samples[index + Channels - 1];
    const float r = b + (samples[index + 2 * Channels - 1] - b) * fraction;
    out[2 * i] += l * left;
    out[2 * i + 1] += r * right;
    pos += step;
  }
  position = pos;
}

// A mono voice at equal gains (pan centre, the usual case) adds into one
// channel that the mixer spreads to both afterwards: half the stores.
void mixCentre(const Voice& voice, float* out, int frames, std::uint64_t& position, std::uint64_t step) {
  const float* samples = voice.samples.data();
  const float gain = voice.gainLeft;
  std::uint64_t pos = position;
  int i = 0;
#if defined(__SSE2__)
  if (frames >= 4) {
    FourFrames block(pos, step);
    const __m128 gains = _mm_set1_ps(gain);
    for (; i + 4 <= frames; i += 4) {
      const __m128 value = _mm_mul_ps(monoFour(samples, pos, step, block.nextFractions()), gains);
      _mm_storeu_ps(out + i, _mm_add_ps(_mm_loadu_ps(out + i), value));
    }
  }
#endif
  for (; i < frames; ++i) {
    const auto index = static_cast<std::size_t>(pos >> 32);
    const float fraction = static_cast<float>(static_cast<std::int32_t>((pos >> 8) & 0xFFFFFF)) * kFractionScale;
    const float a = samples[index];
    out[i] += (a + (samples[index + 1] - a) * fraction) * gain;
    pos += step;
  }
  position = pos;
}

}  // namespace

void updateGuardFrame(Voice& voice) {
  if (voice.frameCount == 0) return;
  const auto channels = static_cast<std::size_t>(voice.channels);
  const std::size_t guard = static_cast<std::size_t>(voice.frameCount) * channels;
  const std::size_t source = voice.looping ? 0 : guard - channels;
  for (std::size_t c = 0; c < channels; ++c) voice.samples[guard + c] = voice.samples[source + c];
}

void mixVoice(Voice& voice, float* accumulator, float* centre, int frames, int outputRate) {
  if (!voice.playing) return;
  if (voice.frameCount == 0 || outputRate <= 0) {
    voice.playing = false;
    return;
  }
  // Rounded up, so a sound lasts its exact length rather than a frame more.
  const auto rate = static_cast<std::uint64_t>(outputRate);
  const std::uint64_t step = ((static_cast<std::uint64_t>(voice.frequency) << 32) + rate - 1) / rate;
  const std::uint64_t end = static_cast<std::uint64_t>(voice.frameCount) << 32;
  if (step == 0) return;

  int done = 0;
  while (true) {
    if (voice.position >= end) {
      if (!voice.looping) {
        voice.playing = false;
        voice.position = 0;
        return;
      }
      voice.position %= end;
    }
    if (done == frames) return;
    // Output frames before the read position passes the last frame.
    const std::uint64_t untilEnd = (end - voice.position + step - 1) / step;
    const int count = static_cast<int>(std::min<std::uint64_t>(untilEnd, static_cast<std::uint64_t>(frames - done)));
    float* out = accumulator + 2 * done;
    if (voice.locked) {
      voice.position += step * static_cast<std::uint64_t>(count);
    } else if (voice.channels == 1 && centre != nullptr && voice.gainLeft == voice.gainRight) {
      mixCentre(voice, centre + done, count, voice.position, step);
    } else if (voice.channels == 1) {
      mixSpan<1>(voice, out, count, voice.position, step);
    } else {
      mixSpan<2>(voice, out, count, voice.position, step);
    }
    done += count;
  }
}

}  // namespace dsound
