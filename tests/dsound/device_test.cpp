/*
 * Checks DirectSoundCreate and sound buffers against the fake host's audio output. Creation fails
 * without an audio device or a host, and one device at a time holds the output until its last
 * Release. Aggregation, unknown device GUIDs and a null out-pointer are refused. CreateSoundBuffer
 * accepts only PCM with 1 or 2 channels, 8 or 16 bits and 100 to 200000 Hz, and rejects malformed
 * descriptions. Buffers check their volume, pan and frequency ranges, refuse controls that were
 * not asked for, lock regions that wrap past the end, and keep playing after their device is
 * released.
 */
#include <gtest/gtest.h>

#include "dsound_fixture.h"

namespace {

using namespace dsound_test;

TEST(DirectSoundCreate, FailsWithoutAnAudioDevice) {
  testing_support::FakeHostScope host;
  host.fake.audioAvailable = false;
  // The out-pointer starts non-null so the test sees a failed creation write nullptr into it.
  IDirectSound* device = reinterpret_cast<IDirectSound*>(1);
  EXPECT_EQ(DirectSoundCreate(nullptr, &device, nullptr), DSERR_NODRIVER);
  EXPECT_EQ(device, nullptr);
}

// With no FakeHostScope there is no host, so creation finds no driver.
TEST(DirectSoundCreate, FailsWithoutAHost) {
  IDirectSound* device = nullptr;
  EXPECT_EQ(DirectSoundCreate(nullptr, &device, nullptr), DSERR_NODRIVER);
}

TEST(DirectSoundCreate, OneDeviceHoldsTheOutputUntilReleased) {
  testing_support::FakeHostScope host;
  // A GUID left as constructed is accepted for the device, while one with data1 set to 7 is
  // refused further down.
  GUID defaultDevice;
  IDirectSound* first = nullptr;
  ASSERT_EQ(DirectSoundCreate(&defaultDevice, &first, nullptr), DS_OK);
  EXPECT_NE(host.fake.audio, nullptr);
  EXPECT_EQ(first->SetCooperativeLevel(nullptr, DSSCL_PRIORITY), DS_OK);

  IDirectSound* second = nullptr;
  // While the first device lives, a second creation answers DSERR_ALLOCATED and nulls its
  // out-pointer.
  EXPECT_EQ(DirectSoundCreate(nullptr, &second, nullptr), DSERR_ALLOCATED);
  EXPECT_EQ(second, nullptr);

  // After AddRef, Release returns 1 and the output stays; the final Release returns 0 and frees
  // the fake audio, after which a new device can be created.
  first->AddRef();
  EXPECT_EQ(first->Release(), 1u);
  EXPECT_NE(host.fake.audio, nullptr);
  EXPECT_EQ(first->Release(), 0u);
  EXPECT_EQ(host.fake.audio, nullptr);

  ASSERT_EQ(DirectSoundCreate(nullptr, &second, nullptr), DS_OK);
  second->Release();
}

TEST(DirectSoundCreate, RefusesAggregationAndOtherDevices) {
  testing_support::FakeHostScope host;
  IDirectSound* device = nullptr;
  int outer = 0;
  // Any non-null outer object is refused as aggregation.
  EXPECT_EQ(DirectSoundCreate(nullptr, &device, &outer), DSERR_NOAGGREGATION);
  GUID other;
  other.data1 = 7;
  EXPECT_EQ(DirectSoundCreate(&other, &device, nullptr), DSERR_NODRIVER);
  EXPECT_EQ(DirectSoundCreate(nullptr, nullptr, nullptr), DSERR_INVALIDPARAM);
  EXPECT_EQ(host.fake.audio, nullptr);
}

using CreateBufferTest = DeviceTest;

TEST_F(CreateBufferTest, AcceptsPcmOfEightOrSixteenBitsMonoOrStereo) {
  struct FormatCase {
    WORD tag;
    int channels;
    int bits;
    DWORD rate;
    HRESULT expected;
  };
  // The rates 100 and 200000 are accepted and 99 and 200001 refused. A depth of 24 bits, 0 or 3
  // channels, and format tag 2 are each refused.
  const FormatCase cases[] = {
      {WAVE_FORMAT_PCM, 1, 8, 11025, DS_OK},   {WAVE_FORMAT_PCM, 2, 8, 22050, DS_OK},
      {WAVE_FORMAT_PCM, 1, 16, 8000, DS_OK},   {WAVE_FORMAT_PCM, 2, 16, 44100, DS_OK},
      {WAVE_FORMAT_PCM, 1, 16, 100, DS_OK},    {WAVE_FORMAT_PCM, 2, 16, 200000, DS_OK},
      {WAVE_FORMAT_PCM, 1, 24, 44100, DSERR_BADFORMAT},
      {WAVE_FORMAT_PCM, 3, 16, 44100, DSERR_BADFORMAT},
      {WAVE_FORMAT_PCM, 0, 16, 44100, DSERR_BADFORMAT},
      {WAVE_FORMAT_PCM, 1, 16, 99, DSERR_BADFORMAT},
      {WAVE_FORMAT_PCM, 1, 16, 200001, DSERR_BADFORMAT},
      {2, 1, 16, 44100, DSERR_BADFORMAT},
  };
  for (const FormatCase& c : cases) {
    WAVEFORMATEX format = pcmFormat(c.channels, c.bits, c.rate);
    format.wFormatTag = c.tag;
    DSBUFFERDESC desc;
    desc.dwSize = DSBUFFERDESC_SIZE;
    desc.dwFlags = kAllControls;
    desc.dwBufferBytes = 64;
    desc.lpwfxFormat = &format;
    IDirectSoundBuffer* buffer = nullptr;
    EXPECT_EQ(device->CreateSoundBuffer(&desc, &buffer, nullptr), c.expected)
        << c.channels << " channels, " << c.bits << " bits, " << c.rate << " Hz";
    // A buffer comes back exactly when creation answers DS_OK.
    EXPECT_EQ(buffer != nullptr, c.expected == DS_OK);
    if (buffer != nullptr) buffer->Release();
  }
}

TEST_F(CreateBufferTest, RefusesBadDescriptions) {
  WAVEFORMATEX format = pcmFormat(1, 16, 22050);
  WAVEFORMATEX misaligned = format;
  // Mono 16-bit PCM has a block align of 1 × 16 / 8 = 2, so 4 does not match the format.
  misaligned.nBlockAlign = 4;
  struct DescCase {
    const char* what;
    DWORD size;
    DWORD flags;
    DWORD bytes;
    WAVEFORMATEX* format;
    HRESULT expected;
  };
  // A record size of 12 is not DSBUFFERDESC_SIZE. 3 bytes is too small and DSBSIZE_MAX + 1 too
  // large. A primary buffer is not supported.
  const DescCase cases[] = {
      {"record size", 12, kAllControls, 64, &format, DSERR_INVALIDPARAM},
      {"no format", DSBUFFERDESC_SIZE, kAllControls, 64, nullptr, DSERR_INVALIDPARAM},
      {"too small", DSBUFFERDESC_SIZE, kAllControls, 3, &format, DSERR_INVALIDPARAM},
      {"too large", DSBUFFERDESC_SIZE, kAllControls, DSBSIZE_MAX + 1, &format, DSERR_INVALIDPARAM},
      {"block align", DSBUFFERDESC_SIZE, kAllControls, 64, &misaligned, DSERR_BADFORMAT},
      {"primary", DSBUFFERDESC_SIZE, DSBCAPS_PRIMARYBUFFER, 0, nullptr, DSERR_UNSUPPORTED},
  };
  for (const DescCase& c : cases) {
    DSBUFFERDESC desc;
    desc.dwSize = c.size;
    desc.dwFlags = c.flags;
    desc.dwBufferBytes = c.bytes;
    desc.lpwfxFormat = c.format;
    // The out-pointer starts non-null so each refusal can be seen to reset it.
    IDirectSoundBuffer* buffer = reinterpret_cast<IDirectSoundBuffer*>(1);
    EXPECT_EQ(device->CreateSoundBuffer(&desc, &buffer, nullptr), c.expected) << c.what;
    EXPECT_EQ(buffer, nullptr) << c.what;
  }
}

using BufferControlTest = DeviceTest;

TEST_F(BufferControlTest, VolumeFrequencyAndPanRanges) {
  IDirectSoundBuffer* buffer = makeMono16(std::vector<std::int16_t>(100, 0), 22050);
  ASSERT_NE(buffer, nullptr);
  struct ControlCase {
    const char* what;
    HRESULT (*apply)(IDirectSoundBuffer*, long);
    long value;
    HRESULT expected;
  };
  auto volume = [](IDirectSoundBuffer* b, long v) { return b->SetVolume(static_cast<LONG>(v)); };
  auto pan = [](IDirectSoundBuffer* b, long v) { return b->SetPan(static_cast<LONG>(v)); };
  auto frequency = [](IDirectSoundBuffer* b, long v) { return b->SetFrequency(static_cast<DWORD>(v)); };
  // Accepted ranges: volume -10000 to 0, pan -10000 to 10000, frequency 100 to 200000, all limits
  // included.
  const ControlCase cases[] = {
      {"volume 0", volume, 0, DS_OK},
      {"volume floor", volume, -10000, DS_OK},
      {"volume above full", volume, 1, DSERR_INVALIDPARAM},
      {"volume below floor", volume, -10001, DSERR_INVALIDPARAM},
      {"pan left", pan, -10000, DS_OK},
      {"pan right", pan, 10000, DS_OK},
      {"pan beyond", pan, 10001, DSERR_INVALIDPARAM},
      {"frequency min", frequency, 100, DS_OK},
      {"frequency max", frequency, 200000, DS_OK},
      {"frequency below", frequency, 99, DSERR_INVALIDPARAM},
      {"frequency above", frequency, 200001, DSERR_INVALIDPARAM},
  };
  for (const ControlCase& c : cases) EXPECT_EQ(c.apply(buffer, c.value), c.expected) << c.what;

  ASSERT_EQ(buffer->SetFrequency(39000), DS_OK);
  DWORD hz = 0;
  ASSERT_EQ(buffer->GetFrequency(&hz), DS_OK);
  EXPECT_EQ(hz, 39000u);
  // DSBFREQUENCY_ORIGINAL sets the frequency back to the format's own 22050.
  ASSERT_EQ(buffer->SetFrequency(DSBFREQUENCY_ORIGINAL), DS_OK);
  ASSERT_EQ(buffer->GetFrequency(&hz), DS_OK);
  EXPECT_EQ(hz, 22050u);
}

TEST_F(BufferControlTest, ControlsNotAskedForAreUnavailable) {
  std::vector<std::int16_t> silence(16, 0);
  // A static buffer of 32 bytes (16 samples) asks for no controls, so every setter answers
  // DSERR_CONTROLUNAVAIL, while Play still works.
  IDirectSoundBuffer* buffer = makeBuffer(pcmFormat(1, 16, 22050), silence.data(), 32, DSBCAPS_STATIC);
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(buffer->SetVolume(0), DSERR_CONTROLUNAVAIL);
  EXPECT_EQ(buffer->SetPan(0), DSERR_CONTROLUNAVAIL);
  EXPECT_EQ(buffer->SetFrequency(22050), DSERR_CONTROLUNAVAIL);
  EXPECT_EQ(buffer->Play(0, 0, 0), DS_OK);
}

TEST_F(BufferControlTest, LockChecksItsRegionAndWrapsPastTheEnd) {
  // Eight mono 16-bit samples make a 16-byte buffer.
  IDirectSoundBuffer* buffer = makeMono16(std::vector<std::int16_t>(8, 0), 22050);
  ASSERT_NE(buffer, nullptr);
  void* part1 = nullptr;
  void* part2 = nullptr;
  DWORD bytes1 = 0;
  DWORD bytes2 = 0;
  // An offset of 16 is past the last byte, 17 bytes is more than the buffer holds, and a size of 0
  // is refused without DSBLOCK_ENTIREBUFFER; Unlock before any Lock is an invalid call.
  EXPECT_EQ(buffer->Lock(16, 4, &part1, &bytes1, &part2, &bytes2, 0), DSERR_INVALIDPARAM);
  EXPECT_EQ(buffer->Lock(0, 17, &part1, &bytes1, &part2, &bytes2, 0), DSERR_INVALIDPARAM);
  EXPECT_EQ(buffer->Lock(0, 0, &part1, &bytes1, &part2, &bytes2, 0), DSERR_INVALIDPARAM);
  EXPECT_EQ(buffer->Unlock(part1, 0, nullptr, 0), DSERR_INVALIDCALL);

  // Locking 8 bytes at offset 12 gives 4 bytes up to the end and 4 wrapped to the start, so part1
  // lies 12 bytes past part2.
  ASSERT_EQ(buffer->Lock(12, 8, &part1, &bytes1, &part2, &bytes2, 0), DS_OK);
  EXPECT_EQ(bytes1, 4u);
  EXPECT_EQ(bytes2, 4u);
  EXPECT_EQ(static_cast<std::uint8_t*>(part1) - static_cast<std::uint8_t*>(part2), 12);
  void* again = nullptr;
  DWORD againBytes = 0;
  // A second Lock while one is held is an invalid call, and Unlock with a pointer outside the
  // buffer is refused.
  EXPECT_EQ(buffer->Lock(0, 2, &again, &againBytes, nullptr, nullptr, 0), DSERR_INVALIDCALL);
  int outside = 0;
  EXPECT_EQ(buffer->Unlock(&outside, 4, nullptr, 0), DSERR_INVALIDPARAM);
  EXPECT_EQ(buffer->Unlock(part1, bytes1, part2, bytes2), DS_OK);

  // DSBLOCK_ENTIREBUFFER ignores the size of 0 and returns all 16 bytes.
  ASSERT_EQ(buffer->Lock(0, 0, &part1, &bytes1, nullptr, nullptr, DSBLOCK_ENTIREBUFFER), DS_OK);
  EXPECT_EQ(bytes1, 16u);
  EXPECT_EQ(buffer->Unlock(part1, bytes1, nullptr, 0), DS_OK);
}

TEST_F(BufferControlTest, BufferOutlivesItsDevice) {
  IDirectSoundBuffer* buffer = makeMono16(std::vector<std::int16_t>(8, 100), 22050);
  ASSERT_NE(buffer, nullptr);
  // Releasing the device frees the fake audio output, yet the buffer still plays, looping.
  device->Release();
  device = nullptr;
  EXPECT_EQ(host.fake.audio, nullptr);
  EXPECT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  EXPECT_TRUE(playing(buffer));
}

}  // namespace
