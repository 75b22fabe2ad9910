// Sums every playing voice into the host's interleaved stereo int16 output.
// mix() runs on the host's audio thread; the game thread changes voices only
// while holding mutex(), so neither sees the other half-done.
#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/dsound/voice.h"
#include "platform/host/host.h"

namespace dsound {

class Mixer final : public host::AudioSource {
 public:
  Mixer();

  void mix(std::int16_t* stereoFrames, int frameCount) override;
  // No voice is playing. Takes the mutex.
  bool idle() override;

  // Until the rate is known the output is silence.
  void setOutputRate(int rate);
  int outputRate();

  // The voice must stay alive until detached. Both take the mutex.
  void attach(Voice* voice);
  void detach(Voice* voice);

  std::mutex& mutex() { return mutex_; }

 private:
  static constexpr int kChunkFrames = 512;

  std::mutex mutex_;
  int outputRate_ = 0;
  std::vector<Voice*> voices_;
  std::array<float, 2 * kChunkFrames> accumulator_{};
  std::array<float, kChunkFrames> centre_{};
  std::array<float, 2 * kChunkFrames> fadeScratch_{};
};

}  // namespace dsound
