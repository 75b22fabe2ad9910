// The SDL audio device: 48 kHz, signed 16-bit stereo, about 10 ms a buffer;
// its callback pulls the game's mixer. While the mixer stays idle the device
// is closed, since SDL's audio thread wakes for every buffer even when
// paused; it is opened again as soon as something plays.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/host/host.h"

namespace host::sdl {

class AudioDevice {
 public:
  static constexpr int kRate = 48000;
  static constexpr int kFrames = 512;
  // How long the mixer must stay idle before the device is closed: a short
  // gap between sounds should not reopen it.
  static constexpr std::uint32_t kIdleCloseMs = 500;
  // How often an open device's mixer is asked whether it went idle.
  static constexpr std::uint32_t kIdleCheckMs = 100;

  AudioDevice() = default;
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // False when there is no usable device; the game then runs silent.
  bool open(AudioSource* source, int& sampleRate, const std::string& program);
  void close();

  // Game thread. Closes the device once the source has been idle for
  // kIdleCloseMs (now: a millisecond clock).
  void closeIfIdle(std::uint32_t now);
  // Game thread: reopens a device closed for idleness.
  void resume();
  // How long a wait may last before closeIfIdle should look again
  // (nullopt: no limit, the device is closed or was never opened).
  std::optional<std::uint32_t> msUntilIdleCheck(std::uint32_t now) const;

  bool opened() const { return source_ != nullptr; }
  bool running() const { return device_ != 0; }

 private:
  static void callback(void* self, Uint8* stream, int length);
  bool openDevice();
  void closeDevice();

  SDL_AudioDeviceID device_ = 0;
  bool subsystemUp_ = false;
  AudioSource* source_ = nullptr;
  std::optional<std::uint32_t> idleSince_;
  std::uint32_t lastCheck_ = 0;
};

}  // namespace host::sdl
