// The mixer's view of one secondary buffer: its samples at signed 16-bit
// scale, where it plays and how loud. Guarded by the mixer's mutex.
#pragma once

#include <cstdint>
#include <vector>

namespace dsound {

struct Voice {
  // frameCount frames of `channels` samples, then one guard frame that the
  // interpolation reads past the last frame: the first frame while looping,
  // a repeat of the last otherwise.
  // Kept as floats (int16 scale) so the mix loop converts nothing.
  std::vector<float> samples;
  std::uint32_t frameCount = 0;
  int channels = 1;
  std::uint32_t frequency = 0;  // Hz
  float gainLeft = 1.0f;
  float gainRight = 1.0f;
  std::uint64_t position = 0;  // frames, 32.32 fixed point
  bool playing = false;
  bool looping = false;
  bool locked = false;  // the game is writing its bytes: skipped, not read
  // After a stop: the fading tail's length and what is left of it, in
  // output frames, and where it reads (frames, 32.32).
  int fadeFrames = 0;
  int fadeFramesLeft = 0;
  std::uint64_t fadePosition = 0;
};

// Refreshes the guard frame after the samples or the loop mode changed.
void updateGuardFrame(Voice& voice);

// Adds `frames` stereo frames of the voice, resampled to outputRate, to the
// float accumulator (full scale 32768); a mono voice at equal gains may go to
// `centre` instead (one float a frame, meant for both channels; null: not
// offered). Advances the voice; a non-looping voice that reaches its end
// stops and rewinds to its start.
void mixVoice(Voice& voice, float* accumulator, float* centre, int frames, int outputRate);

}  // namespace dsound
