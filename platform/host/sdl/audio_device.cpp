#include "platform/host/sdl/audio_device.h"

#include <cstdio>
#include <cstring>

#include "platform/host/sdl/quiet_audio_library.h"

namespace host::sdl {

AudioDevice::~AudioDevice() { close(); }

bool AudioDevice::open(AudioSource* source, int& sampleRate, const std::string& program) {
  close();
  if (source == nullptr) return false;
  quietAudioLibraryErrors();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "%s: no sound (%s); playing silently\n", program.c_str(), SDL_GetError());
    return false;
  }
  subsystemUp_ = true;
  source_ = source;
  if (!openDevice()) {
    std::fprintf(stderr, "%s: no sound device (%s); playing silently\n", program.c_str(), SDL_GetError());
    close();
    return false;
  }
  sampleRate = kRate;
  return true;
}

bool AudioDevice::openDevice() {
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = kFrames;
  want.callback = &AudioDevice::callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No allowed changes: SDL converts to whatever the device really takes.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) return false;
  idleSince_.reset();
  lastCheck_ = SDL_GetTicks();
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioDevice::closeDevice() {
  // Closing waits for a running callback, so the source is no longer used afterwards.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  device_ = 0;
}

void AudioDevice::close() {
  closeDevice();
  source_ = nullptr;
  idleSince_.reset();
  if (subsystemUp_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  subsystemUp_ = false;
}

void AudioDevice::closeIfIdle(std::uint32_t now) {
  if (device_ == 0 || source_ == nullptr) return;
  // Called for every event poll; the mixer is asked only now and then.
  if (msUntilIdleCheck(now).value_or(0) > 0) return;
  lastCheck_ = now;
  if (!source_->idle()) {
    idleSince_.reset();
    return;
  }
  if (!idleSince_) idleSince_ = now;
  if (now - *idleSince_ >= kIdleCloseMs) closeDevice();
}

void AudioDevice::resume() {
  if (source_ == nullptr) return;
  if (device_ != 0) {
    idleSince_.reset();
    return;
  }
  // A device that cannot come back leaves the game silent, as at start-up.
  openDevice();
}

std::optional<std::uint32_t> AudioDevice::msUntilIdleCheck(std::uint32_t now) const {
  if (device_ == 0 || source_ == nullptr) return std::nullopt;
  // Once idle, only a Play (resume) changes that before the deadline.
  const std::uint32_t since = idleSince_ ? now - *idleSince_ : now - lastCheck_;
  const std::uint32_t period = idleSince_ ? kIdleCloseMs : kIdleCheckMs;
  return since >= period ? 0 : period - since;
}

void AudioDevice::callback(void* self, Uint8* stream, int length) {
  auto* device = static_cast<AudioDevice*>(self);
  std::memset(stream, 0, static_cast<std::size_t>(length));
  if (device->source_ == nullptr) return;
  device->source_->mix(reinterpret_cast<std::int16_t*>(stream), length / 4);
}

}  // namespace host::sdl
