// The SDL audio device: 48 kHz, signed 16-bit stereo, about 10 ms a buffer;
// its callback pulls the game's mixer.
#pragma once

#include <SDL.h>

#include "platform/host/host.h"

namespace host::sdl {

class AudioDevice {
 public:
  static constexpr int kRate = 48000;
  static constexpr int kFrames = 512;

  AudioDevice() = default;
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // False when there is no usable device; the game then runs silent.
  bool open(AudioSource* source, int& sampleRate);
  void close();

 private:
  static void callback(void* self, Uint8* stream, int length);

  SDL_AudioDeviceID device_ = 0;
  bool subsystemUp_ = false;
  AudioSource* source_ = nullptr;
};

}  // namespace host::sdl
