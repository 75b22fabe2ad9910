// Sound samples: one wave file in its own buffer, played under the master
// volume. Without a sound device every call does nothing.
#pragma once

#include <cstdint>

#include "platform/win32/types.h"

namespace dsound {
class IDirectSoundBuffer;
struct WAVEFORMATEX;
}  // namespace dsound

struct SoundSample {
  std::uint8_t* dataBlock = nullptr;
  std::uint32_t dataSize = 0;
  dsound::WAVEFORMATEX* formatBlock = nullptr;
  std::int32_t frequency = 0;
  std::int32_t volume = 0;
  std::int32_t loop = 0;
  std::int32_t playing = 0;
  dsound::IDirectSoundBuffer* buffer = nullptr;
  char fileName[260] = {};
};

// 100 at start; 0 or less is silent. Toggled by the shell's mute key.
extern std::int32_t masterVolume;

struct SampleStatus {
  bool readable = false;  // the buffer's status could be read
  bool playing = false;   // and its playing bit is set
};

int initSound(win32::HWND window);
void shutdownSound();
bool soundDeviceAvailable();
SoundSample* loadSample(win32::HWND window, const char* fileName);
void releaseSample(SoundSample* sample);
win32::HRESULT playSample(win32::HWND window, SoundSample* sample);
win32::HRESULT stopSample(win32::HWND window, SoundSample* sample);
win32::HRESULT applyFrequency(SoundSample* sample);
win32::HRESULT applyVolume(SoundSample* sample);
SampleStatus sampleStatus(SoundSample* sample);
bool samplePlaying(SoundSample* sample);
win32::HRESULT playAtMasterVolume(win32::HWND window, SoundSample* sample);
win32::HRESULT stopSound(win32::HWND window, SoundSample* sample);
