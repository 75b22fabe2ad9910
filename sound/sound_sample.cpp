// Loading and releasing samples: the record, its wave blocks and its buffer.
#include "sound/sound_sample.h"

#include <cstring>
#include <new>

#include "platform/dsound/dsound.h"
#include "platform/win32/memory.h"
#include "platform/win32/windows.h"
#include "sound/sound_device.h"
#include "sound/wave_reader.h"

namespace {

constexpr win32::UINT kErrorBox = win32::MB_OK | win32::MB_ICONERROR;

void releaseSampleBuffer(SoundSample* sample) {
  if (sample->buffer == nullptr) return;
  sample->buffer->Release();
  sample->buffer = nullptr;
}

// The record was built with placement new inside a GlobalAlloc block, so its destructor is run by
// hand. GlobalHandle then turns the pointer back into the handle that GlobalFree needs.
void freeRecord(SoundSample* sample) {
  sample->~SoundSample();
  win32::GlobalFree(win32::GlobalHandle(sample));
}

// Creates a static buffer sized to the wave data, with frequency, pan and volume control. It
// copies all the data in through one lock, then sets volume 0 and a centred pan. Any failure after
// creation releases the buffer, so the sample never keeps a half-built one, and the first failing
// result is returned.
win32::HRESULT createSampleBuffer(SoundSample* sample) {
  dsound::DSBUFFERDESC desc;
  desc.dwSize = dsound::DSBUFFERDESC_SIZE;
  desc.dwFlags = dsound::DSBCAPS_STATIC | dsound::DSBCAPS_CTRLFREQUENCY | dsound::DSBCAPS_CTRLPAN |
                 dsound::DSBCAPS_CTRLVOLUME;
  desc.dwBufferBytes = sample->dataSize;
  desc.dwReserved = 0;
  desc.lpwfxFormat = sample->formatBlock;
  win32::HRESULT result = soundDevice->CreateSoundBuffer(&desc, &sample->buffer, nullptr);
  if (result != dsound::DS_OK) {
    sample->buffer = nullptr;
    return result;
  }
  void* part1 = nullptr;
  win32::DWORD bytes1 = 0;
  // Locking the whole buffer from offset 0 yields a single region, so the second region pointers
  // are not needed.
  result = sample->buffer->Lock(0, sample->dataSize, &part1, &bytes1, nullptr, nullptr, 0);
  if (result == dsound::DS_OK) {
    std::memcpy(part1, sample->dataBlock, sample->dataSize);
    result = sample->buffer->Unlock(part1, sample->dataSize, nullptr, 0);
  }
  if (result == dsound::DS_OK) result = sample->buffer->SetVolume(0);
  if (result == dsound::DS_OK) result = sample->buffer->SetPan(0);
  if (result != dsound::DS_OK) releaseSampleBuffer(sample);
  return result;
}

}  // namespace

SoundSample* loadSample(win32::HWND window, const char* fileName) {
  if (soundDevice == nullptr) return nullptr;
  void* memory = win32::GlobalAlloc(win32::GPTR, sizeof(SoundSample));
  if (memory == nullptr) {
    win32::MessageBoxA(window, "Cannot add this file", "Out of Memory", kErrorBox);
    return nullptr;
  }
  // Placement new gives the record its default members: null blocks, zero sizes and an empty name.
  // releaseSample depends on these when loading stops half-way.
  auto* sample = new (memory) SoundSample;
  if (fileName != nullptr) {
    // At most 259 characters are copied, so the zeroed last byte of the 260-byte array stays as
    // the terminator.
    std::strncpy(sample->fileName, fileName, sizeof sample->fileName - 1);
  }

  bool failed = false;
  if (loadWave(fileName, sample->dataSize, sample->formatBlock, sample->dataBlock) != 0) {
    win32::MessageBoxA(window, "Bad wave file or file too big to fit in memory", "Cannot load wave", kErrorBox);
    failed = true;
  } else if (createSampleBuffer(sample) != dsound::DS_OK) {
    win32::MessageBoxA(window, "Cannot create new buffer", "Direct Sound Error", kErrorBox);
    failed = true;
  }
  // Both failure paths end in releaseSample, which frees whatever was made and the record itself.
  // loadWave leaves nothing allocated when it fails.
  if (failed) {
    releaseSample(sample);
    return nullptr;
  }
  return sample;
}

// Frees in the reverse order of loading: buffer, format block, data block, then the record itself.
void releaseSample(SoundSample* sample) {
  if (sample == nullptr) return;
  releaseSampleBuffer(sample);
  freeWaveBlock(sample->formatBlock);
  freeWaveBlock(sample->dataBlock);
  freeRecord(sample);
}
