/*
 * Mixes all attached voices, taking at most kChunkFrames output frames at a time while holding the
 * mutex. For each chunk it zeroes the interleaved accumulator and the centre buffer, which holds
 * one value per frame. mixVoice then adds every voice and mixFadeOut adds any fading tail, after
 * which toOutput adds centre to both channels, clips the sum and rounds it to int16. The voice
 * list and the output rate are guarded by the same mutex the game thread takes when it changes a
 * voice.
 */
#include "platform/dsound/mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/dsound/fade_out.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace dsound {

namespace {

// The accumulator plus the centre channel, clipped to 16 bits and rounded to
// the nearest integer.
void toOutput(const float* acc, const float* centre, std::int16_t* out, int frames) {
  int f = 0;
#if defined(__SSE2__)
  // Four frames at a time; the conversion rounds to nearest like lrint.
  const __m128 low = _mm_set1_ps(-32768.0f);
  const __m128 high = _mm_set1_ps(32767.0f);
  for (; f + 4 <= frames; f += 4) {
    const __m128 middle = _mm_loadu_ps(centre + f);
    __m128 first = _mm_add_ps(_mm_loadu_ps(acc + 2 * f), _mm_unpacklo_ps(middle, middle));
    __m128 second = _mm_add_ps(_mm_loadu_ps(acc + 2 * f + 4), _mm_unpackhi_ps(middle, middle));
    first = _mm_min_ps(_mm_max_ps(first, low), high);
    second = _mm_min_ps(_mm_max_ps(second, low), high);
    const __m128i packed = _mm_packs_epi32(_mm_cvtps_epi32(first), _mm_cvtps_epi32(second));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * f), packed);
  }
#endif
  // Converts the frames left after the groups of four, or every frame without SSE2; i / 2 picks
  // the centre value of sample i's frame.
  for (int i = 2 * f; i < 2 * frames; ++i) {
    const float clipped = std::clamp(acc[i] + centre[i / 2], -32768.0f, 32767.0f);
    out[i] = static_cast<std::int16_t>(std::lrint(clipped));
  }
}

}  // namespace

// With 64 slots reserved, attaching up to 64 voices causes no reallocation while the audio thread
// waits on the mutex.
Mixer::Mixer() { voices_.reserve(64); }

void Mixer::setOutputRate(int rate) {
  std::lock_guard<std::mutex> guard(mutex_);
  outputRate_ = rate;
}

int Mixer::outputRate() {
  std::lock_guard<std::mutex> guard(mutex_);
  return outputRate_;
}

void Mixer::attach(Voice* voice) {
  std::lock_guard<std::mutex> guard(mutex_);
  voices_.push_back(voice);
}

void Mixer::detach(Voice* voice) {
  std::lock_guard<std::mutex> guard(mutex_);
  // Removes every entry equal to voice; detaching a voice that is not attached changes nothing.
  voices_.erase(std::remove(voices_.begin(), voices_.end(), voice), voices_.end());
}

bool Mixer::idle() {
  std::lock_guard<std::mutex> guard(mutex_);
  return std::none_of(voices_.begin(), voices_.end(),
                      [](const Voice* voice) { return voice->playing || voice->fadeFramesLeft > 0; });
}

void Mixer::mix(std::int16_t* stereoFrames, int frameCount) {
  if (stereoFrames == nullptr || frameCount <= 0) return;
  std::lock_guard<std::mutex> guard(mutex_);
  if (outputRate_ <= 0) {
    std::fill(stereoFrames, stereoFrames + 2 * static_cast<std::size_t>(frameCount), std::int16_t{0});
    return;
  }
  // For example, 1200 frames are mixed as chunks of 512, 512 and 176, each written at its own
  // offset in the output.
  for (int start = 0; start < frameCount; start += kChunkFrames) {
    const int frames = std::min(kChunkFrames, frameCount - start);
    float* acc = accumulator_.data();
    float* centre = centre_.data();
    std::fill(acc, acc + 2 * frames, 0.0f);
    std::fill(centre, centre + frames, 0.0f);
    for (Voice* voice : voices_) {
      mixVoice(*voice, acc, centre, frames, outputRate_);
      mixFadeOut(*voice, acc, fadeScratch_.data(), frames, outputRate_);
    }
    toOutput(acc, centre, stereoFrames + 2 * static_cast<std::size_t>(start), frames);
  }
}

}  // namespace dsound
