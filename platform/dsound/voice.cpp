#include "platform/dsound/voice.h"

#include <algorithm>

namespace dsound {

namespace {

constexpr float kFractionScale = 1.0f / 4294967296.0f;

template <int Channels>
void mixSpan(const Voice& voice, float* out, int frames, std::uint64_t& position,
             std::uint64_t step) {
  const std::int16_t* samples = voice.samples.data();
  const float left = voice.gainLeft;
  const float right = voice.gainRight;
  std::uint64_t pos = position;
  for (int i = 0; i < frames; ++i) {
    const std::size_t index = static_cast<std::size_t>(pos >> 32) * Channels;
    const float fraction = static_cast<float>(static_cast<std::uint32_t>(pos)) * kFractionScale;
    if constexpr (Channels == 1) {
      const float a = samples[index];
      const float x = a + (static_cast<float>(samples[index + 1]) - a) * fraction;
      out[2 * i] += x * left;
      out[2 * i + 1] += x * right;
    } else {
      const float a = samples[index];
      const float b = samples[index + 1];
      const float l = a + (static_cast<float>(samples[index + 2]) - a) * fraction;
      const float r = b + (static_cast<float>(samples[index + 3]) - b) * fraction;
      out[2 * i] += l * left;
      out[2 * i + 1] += r * right;
    }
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

void mixVoice(Voice& voice, float* accumulator, int frames, int outputRate) {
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
    } else if (voice.channels == 1) {
      mixSpan<1>(voice, out, count, voice.position, step);
    } else {
      mixSpan<2>(voice, out, count, voice.position, step);
    }
    done += count;
  }
}

}  // namespace dsound
