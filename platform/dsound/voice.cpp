#include "platform/dsound/voice.h"

#include <algorithm>

namespace dsound {

namespace {

// The top 24 bits of the fraction are all a float holds anyway; a signed
// 32-bit conversion is the cheap one.
constexpr float kFractionScale = 1.0f / 16777216.0f;

template <int Channels>
void mixSpan(const Voice& voice, float* out, int frames, std::uint64_t& position,
             std::uint64_t step) {
  const float* samples = voice.samples.data();
  const float left = voice.gainLeft;
  const float right = voice.gainRight;
  std::uint64_t pos = position;
  // Gathers first, then the arithmetic on four frames at a time, which the
  // compiler can do in vector registers.
  constexpr int kBlock = 4;
  int i = 0;
  for (; i + kBlock <= frames; i += kBlock) {
    float a[Channels][kBlock];
    float b[Channels][kBlock];
    std::int32_t f[kBlock];
    for (int k = 0; k < kBlock; ++k) {
      const std::size_t index = static_cast<std::size_t>(pos >> 32) * Channels;
      for (int c = 0; c < Channels; ++c) {
        a[c][k] = samples[index + c];
        b[c][k] = samples[index + Channels + c];
      }
      f[k] = static_cast<std::int32_t>((pos >> 8) & 0xFFFFFF);
      pos += step;
    }
    float fraction[kBlock];
    for (int k = 0; k < kBlock; ++k) fraction[k] = static_cast<float>(f[k]) * kFractionScale;
    float* o = out + 2 * i;
    for (int k = 0; k < kBlock; ++k) {
      const float l = a[0][k] + (b[0][k] - a[0][k]) * fraction[k];
      const float r = a[Channels - 1][k] + (b[Channels - 1][k] - a[Channels - 1][k]) * fraction[k];
      o[2 * k] += l * left;
      o[2 * k + 1] += r * right;
    }
  }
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
  constexpr int kBlock = 4;
  int i = 0;
  for (; i + kBlock <= frames; i += kBlock) {
    float a[kBlock];
    float b[kBlock];
    std::int32_t f[kBlock];
    for (int k = 0; k < kBlock; ++k) {
      const auto index = static_cast<std::size_t>(pos >> 32);
      a[k] = samples[index];
      b[k] = samples[index + 1];
      f[k] = static_cast<std::int32_t>((pos >> 8) & 0xFFFFFF);
      pos += step;
    }
    float* o = out + i;
    for (int k = 0; k < kBlock; ++k) {
      const float fraction = static_cast<float>(f[k]) * kFractionScale;
      o[k] += (a[k] + (b[k] - a[k]) * fraction) * gain;
    }
  }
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
