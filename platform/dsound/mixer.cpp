#include "platform/dsound/mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/dsound/fade_out.h"

namespace dsound {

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
    std::int16_t* out = stereoFrames + 2 * static_cast<std::size_t>(start);
    for (int i = 0; i < 2 * frames; ++i) {
      const float clipped = std::clamp(acc[i] + centre[i / 2], -32768.0f, 32767.0f);
      out[i] = static_cast<std::int16_t>(std::lrint(clipped));
    }
  }
}

}  // namespace dsound
