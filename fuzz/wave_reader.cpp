// Wave files into the RIFF wave reader and on into a sound sample the way
// the game loads one, played through the mixer for a short stretch. Every
// block handed out is freed and nothing may stay allocated afterwards.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/dsound/dsound.h"
#include "platform/win32/memory.h"
#include "sound/sound_device.h"
#include "sound/sound_sample.h"
#include "sound/wave_reader.h"
#include "tests/support/fake_host.h"

namespace {

constexpr const char* kWave = "dat\\fuzz.wav";
testing_support::FakeHost* fakeHost = nullptr;

[[noreturn]] void finding(const char* what) {
  std::fprintf(stderr, "wave_reader: %s\n", what);
  std::abort();
}

void readWave(std::size_t size) {
  std::uint32_t byteCount = 0xDEADBEEF;
  dsound::WAVEFORMATEX* format = nullptr;
  std::uint8_t* bytes = nullptr;
  const std::int32_t result = loadWave(kWave, byteCount, format, bytes);
  if (result == 0) {
    if (format == nullptr || bytes == nullptr) finding("success without both blocks");
    // The data can be no larger than the file that held it.
    if (byteCount > size) finding("more data bytes than the file has");
    // Touch every byte handed out, so a short block shows under the sanitizer.
    volatile std::uint8_t sink = 0;
    for (std::uint32_t i = 0; i < byteCount; ++i) sink = sink ^ bytes[i];
    const auto* record = reinterpret_cast<const std::uint8_t*>(format);
    const std::size_t recordBytes = sizeof(dsound::WAVEFORMATEX) + format->cbSize;
    for (std::size_t i = 0; i < recordBytes; ++i) sink = sink ^ record[i];
    (void)sink;
  } else if (format != nullptr || bytes != nullptr || byteCount != 0) {
    finding("failure left blocks or a count behind");
  }
  freeWaveBlock(bytes);
  freeWaveBlock(format);
}

// Samples of silence in the sample's own format: nothing but them must mix
// to silence.
bool holdsOnlySilence(const SoundSample& sample) {
  const std::uint8_t silence = sample.formatBlock->wBitsPerSample == 8 ? 0x80 : 0x00;
  return std::all_of(sample.dataBlock, sample.dataBlock + sample.dataSize,
                     [silence](std::uint8_t byte) { return byte == silence; });
}

// As the game plays a sample: at the master volume, at a rate and looping as
// the input's last byte says; then stopped, so its fade-out is mixed too.
void playThroughMixer(const std::uint8_t* data, std::size_t size) {
  SoundSample* sample = loadSample(nullptr, kWave);
  if (sample == nullptr) return;
  const std::uint8_t choice = size != 0 ? data[size - 1] : 0;
  sample->loop = choice & 1;
  sample->frequency = choice;
  applyFrequency(sample);
  playAtMasterVolume(nullptr, sample);
  std::vector<std::int16_t> out = fakeHost->mixAudio(12);
  stopSound(nullptr, sample);
  const std::vector<std::int16_t> fade = fakeHost->mixAudio(4);
  out.insert(out.end(), fade.begin(), fade.end());
  if (holdsOnlySilence(*sample) &&
      std::any_of(out.begin(), out.end(), [](std::int16_t value) { return value != 0; }))
    finding("silence mixed to sound");
  releaseSample(sample);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fakeHost = new testing_support::FakeHost;
  host::setCurrent(fakeHost);
  initSound(nullptr);
  if (!soundDeviceAvailable()) finding("no sound device");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::size_t blocksBefore = win32::globalBlocksInUse();
  fuzz_support::putInput("dat/fuzz.wav", data, size);
  readWave(size);
  playThroughMixer(data, size);
  // A refused file is told; only the telling is kept from growing.
  fakeHost->messageBoxes.clear();
  if (win32::globalBlocksInUse() != blocksBefore) finding("global blocks leaked");
  return 0;
}
