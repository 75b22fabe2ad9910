/*
 * Gives a stopped voice a short fading tail. stopWithFadeOut records where the voice stood and how
 * many output frames the fade lasts. The mixer then calls mixFadeOut on every chunk, which renders
 * the tail through mixVoice into scratch and adds it to the accumulator at a falling gain.
 */
#include "platform/dsound/fade_out.h"

#include <algorithm>

namespace dsound {

void stopWithFadeOut(Voice& voice, int outputRate) {
  if (voice.playing && !voice.locked && outputRate > 0) {
    // Rounds up: at 44100 Hz, (44100 * 5 + 999) / 1000 = 221 frames; max keeps it at least 1, so
    // the step below never divides by zero.
    voice.fadeFrames = std::max(1, (outputRate * kFadeOutMilliseconds + 999) / 1000);
    voice.fadeFramesLeft = voice.fadeFrames;
    voice.fadePosition = voice.position;
  }
  voice.playing = false;
}

void mixFadeOut(Voice& voice, float* accumulator, float* scratch, int frames, int outputRate) {
  if (voice.fadeFramesLeft <= 0) return;
  const int count = std::min(frames, voice.fadeFramesLeft);
  std::fill(scratch, scratch + 2 * count, 0.0f);
  // The tail is the voice itself at its own read position; the game may
  // already have rewound or restarted the voice.
  const std::uint64_t position = voice.position;
  const bool playing = voice.playing;
  // mixVoice moves the voice's own position and may clear playing at a one-shot's end, so the live
  // state is swapped out for the tail's and restored afterwards.
  voice.position = voice.fadePosition;
  voice.playing = true;
  mixVoice(voice, scratch, nullptr, count, outputRate);
  const bool tailEnded = !voice.playing;
  voice.fadePosition = voice.position;
  voice.position = position;
  voice.playing = playing;

  // done counts frames faded in earlier chunks, so the ramp carries on across chunks and its last
  // frame gets gain 0.
  const int done = voice.fadeFrames - voice.fadeFramesLeft;
  const float step = 1.0f / static_cast<float>(voice.fadeFrames);
  for (int i = 0; i < count; ++i) {
    const float gain = 1.0f - static_cast<float>(done + i + 1) * step;
    accumulator[2 * i] += scratch[2 * i] * gain;
    accumulator[2 * i + 1] += scratch[2 * i + 1] * gain;
  }
  voice.fadeFramesLeft = tailEnded ? 0 : voice.fadeFramesLeft - count;
}

}  // namespace dsound
