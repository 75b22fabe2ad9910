// A device over the fake host and helpers to make filled buffers and pull
// exact numbers of output frames.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/dsound/dsound.h"
#include "tests/support/fake_host.h"

namespace dsound_test {

using namespace dsound;

// Fills the fields from the channel count, bit depth and rate. For example, stereo 16-bit at 48000
// Hz gives nBlockAlign 4 and nAvgBytesPerSec 192000.
inline WAVEFORMATEX pcmFormat(int channels, int bits, DWORD rate) {
  WAVEFORMATEX format;
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = static_cast<WORD>(channels);
  format.nSamplesPerSec = rate;
  format.nBlockAlign = static_cast<WORD>(channels * bits / 8);
  format.nAvgBytesPerSec = rate * format.nBlockAlign;
  format.wBitsPerSample = static_cast<WORD>(bits);
  return format;
}

// The default flags for makeBuffer, so that every fixture buffer accepts frequency, pan and volume
// changes.
constexpr DWORD kAllControls = DSBCAPS_STATIC | DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME;

class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every later pull goes through host.fake.audio, so creating the device must have given the
    // fake host an audio callback.
    ASSERT_EQ(DirectSoundCreate(nullptr, &device, nullptr), DS_OK);
    ASSERT_NE(host.fake.audio, nullptr);
  }
  void TearDown() override {
    // Releases the buffers before the device they came from. Tests may also call TearDown
    // themselves, then clear buffers and create a new device.
    for (IDirectSoundBuffer* buffer : buffers) buffer->Release();
    if (device != nullptr) device->Release();
  }

  // Creates a buffer, then locks it whole and copies in as many bytes as Lock reports. It records
  // the buffer so that TearDown releases it, and returns null, after a failed expectation, if
  // creation fails.
  IDirectSoundBuffer* makeBuffer(const WAVEFORMATEX& format, const void* bytes, DWORD size,
                                 DWORD flags = kAllControls) {
    // desc keeps a pointer to this local copy, so the caller's format is not referenced past the
    // call.
    WAVEFORMATEX copy = format;
    DSBUFFERDESC desc;
    desc.dwSize = DSBUFFERDESC_SIZE;
    desc.dwFlags = flags;
    desc.dwBufferBytes = size;
    desc.lpwfxFormat = &copy;
    IDirectSoundBuffer* buffer = nullptr;
    EXPECT_EQ(device->CreateSoundBuffer(&desc, &buffer, nullptr), DS_OK);
    if (buffer == nullptr) return nullptr;
    buffers.push_back(buffer);
    void* part1 = nullptr;
    DWORD bytes1 = 0;
    EXPECT_EQ(buffer->Lock(0, size, &part1, &bytes1, nullptr, nullptr, 0), DS_OK);
    std::memcpy(part1, bytes, bytes1);
    EXPECT_EQ(buffer->Unlock(part1, bytes1, nullptr, 0), DS_OK);
    return buffer;
  }

  // The size is given in bytes: 480 samples make 960.
  IDirectSoundBuffer* makeMono16(const std::vector<std::int16_t>& samples, DWORD rate) {
    return makeBuffer(pcmFormat(1, 16, rate), samples.data(),
                      static_cast<DWORD>(samples.size() * sizeof(std::int16_t)));
  }

  // Exactly `frames` stereo output frames from the mixer.
  std::vector<std::int16_t> pull(int frames) {
    // The prefill of 12345 makes any frame that mix leaves unwritten stand out instead of passing
    // as silence.
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2, 12345);
    host.fake.audio->mix(out.data(), frames);
    return out;
  }

  bool playing(IDirectSoundBuffer* buffer) {
    DWORD status = 0;
    EXPECT_EQ(buffer->GetStatus(&status), DS_OK);
    // Tests only the playing bit, so a looping buffer also counts as playing.
    return (status & DSBSTATUS_PLAYING) != 0;
  }

  testing_support::FakeHostScope host;
  IDirectSound* device = nullptr;
  std::vector<IDirectSoundBuffer*> buffers;
};

}  // namespace dsound_test
