// Sound through the system's waveOut device: 48 kHz signed 16-bit stereo in
// three buffers of 10 ms, refilled from the game's mixer on a thread of its
// own as the device hands each one back.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/host/host.h"

namespace host::windows {

class WaveOut {
 public:
  static constexpr int kRate = 48000;
  static constexpr int kFramesPerBuffer = kRate / 100;
  static constexpr int kBuffers = 3;

  WaveOut() = default;
  ~WaveOut();
  WaveOut(const WaveOut&) = delete;
  WaveOut& operator=(const WaveOut&) = delete;

  // False when the system has no output device or refuses the format; the
  // game then runs silent.
  bool open(AudioSource* source, int& sampleRate);
  void close();

 private:
  void run();

  void* device_ = nullptr;  // HWAVEOUT
  void* ready_ = nullptr;   // event the device signals for each finished buffer
  AudioSource* source_ = nullptr;
  std::vector<std::vector<std::int16_t>> samples_;
  std::vector<std::vector<unsigned char>> headers_;  // WAVEHDR each
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace host::windows
