#include "platform/host/sdl/audio_device.h"

#include <cstring>

namespace host::sdl {

AudioDevice::~AudioDevice() { close(); }

bool AudioDevice::open(AudioSource* source, int& sampleRate) {
  close();
  if (source == nullptr) return false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  subsystemUp_ = true;
  source_ = source;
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
  if (device_ == 0) {
    close();
    return false;
  }
  sampleRate = kRate;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioDevice::close() {
  // Closing waits for a running callback, so the source is no longer used afterwards.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  device_ = 0;
  source_ = nullptr;
  if (subsystemUp_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  subsystemUp_ = false;
}

void AudioDevice::callback(void* self, Uint8* stream, int length) {
  auto* device = static_cast<AudioDevice*>(self);
  std::memset(stream, 0, static_cast<std::size_t>(length));
  if (device->source_ == nullptr) return;
  device->source_->mix(reinterpret_cast<std::int16_t*>(stream), length / 4);
}

}  // namespace host::sdl
