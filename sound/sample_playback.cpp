// Starting, restarting and stopping samples, their pitch and level, and the
// master-volume wrappers the game calls.
#include "platform/dsound/dsound.h"
#include "platform/win32/windows.h"
#include "sound/sound_device.h"
#include "sound/sound_sample.h"

namespace {

// Samples that failed to load, and every sample while there is no device,
// are left alone.
bool usable(const SoundSample* sample) {
  return soundDevice != nullptr && sample != nullptr && sample->buffer != nullptr;
}

}  // namespace

SampleStatus sampleStatus(SoundSample* sample) {
  SampleStatus status;
  // readable is set only after a successful query; without a buffer, or on a failed query, the
  // status is returned as constructed.
  if (sample == nullptr || sample->buffer == nullptr) return status;
  win32::DWORD bits = 0;
  if (sample->buffer->GetStatus(&bits) != dsound::DS_OK) return status;
  status.readable = true;
  status.playing = (bits & dsound::DSBSTATUS_PLAYING) != 0;
  return status;
}

bool samplePlaying(SoundSample* sample) {
  const SampleStatus status = sampleStatus(sample);
  // A status that could not be read counts as not playing.
  return status.readable && status.playing;
}

win32::HRESULT playSample(win32::HWND window, SoundSample* sample) {
  if (!usable(sample)) return 0;
  const win32::DWORD flags = sample->loop != 0 ? dsound::DSBPLAY_LOOPING : 0;
  // This asks the buffer itself, so a sample that ended on its own is started again with Play
  // rather than rewound.
  if (samplePlaying(sample)) {
    // Rewinding restarts it at once and keeps its mode.
    const win32::HRESULT result = sample->buffer->SetCurrentPosition(0);
    if (result != dsound::DS_OK) {
      win32::MessageBoxA(window, "Cannot set current position", "Direct Sound Error", win32::MB_OK);
    }
    return result;
  }
  const win32::HRESULT result = sample->buffer->Play(0, 0, flags);
  if (result != dsound::DS_OK) {
    win32::MessageBoxA(window, "Cannot start playing", "Direct Sound Error", win32::MB_OK);
    return result;
  }
  // stopSample relies on this flag, not on the buffer's status.
  sample->playing = 1;
  return result;
}

win32::HRESULT stopSample(win32::HWND window, SoundSample* sample) {
  if (!usable(sample) || sample->playing == 0) return 0;
  const win32::HRESULT result = sample->buffer->Stop();
  if (result != dsound::DS_OK) {
    win32::MessageBoxA(window, "Cannot stop sound", "Direct Sound Error", win32::MB_OK);
    return result;
  }
  sample->playing = 0;
  // Rewound after stopping so the next Play starts from the beginning.
  sample->buffer->SetCurrentPosition(0);
  return 0;
}

win32::HRESULT applyFrequency(SoundSample* sample) {
  if (!usable(sample)) return 0;
  // frequency counts steps of 100 Hz above 4000: 0 gives 4000 Hz, 401 gives 44100 Hz; out-of-range
  // values leave the buffer untouched.
  const std::int64_t hertz = static_cast<std::int64_t>(sample->frequency) * 100 + 4000;
  if (hertz < 0 || hertz > dsound::DSBFREQUENCY_MAX) return dsound::DSERR_INVALIDPARAM;
  return sample->buffer->SetFrequency(static_cast<win32::DWORD>(hertz));
}

win32::HRESULT applyVolume(SoundSample* sample) {
  if (!usable(sample)) return 0;
  // The level is in hundredths of a decibel: volume 400 gives 0 (full level), volume 0 gives
  // -4000.
  const std::int64_t level = static_cast<std::int64_t>(sample->volume) * 10 - 4000;
  if (level > dsound::DSBVOLUME_MAX || level < dsound::DSBVOLUME_MIN) return dsound::DSERR_INVALIDPARAM;
  return sample->buffer->SetVolume(static_cast<win32::LONG>(level));
}

win32::HRESULT playAtMasterVolume(win32::HWND window, SoundSample* sample) {
  // A master volume of zero or below plays nothing.
  if (masterVolume <= 0 || !usable(sample)) return 0;
  // Master volume 100 becomes 400, which is full level; a failed volume change does not stop
  // playback.
  sample->volume = masterVolume * 4;
  applyVolume(sample);
  return playSample(window, sample);
}

win32::HRESULT stopSound(win32::HWND window, SoundSample* sample) { return stopSample(window, sample); }
