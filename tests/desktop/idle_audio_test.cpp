// Audio output while nothing plays: the mixer says when it is idle, a Play
// wakes the host, and the SDL device closes after an idle stretch and opens
// again on resume.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <vector>

#include "platform/dsound/dsound.h"
#include "platform/host/sdl/audio_device.h"
#include "tests/support/fake_host.h"

namespace {

using host::sdl::AudioDevice;

// Counts resumeAudio calls, which each Play makes on the current host so the output can wake from
// idle.
class ResumeCountingHost : public testing_support::FakeHost {
 public:
  int resumes = 0;
  void resumeAudio() override { ++resumes; }
};

TEST(IdleAudio, MixerIsIdleExactlyWhileNoBufferPlays) {
  ResumeCountingHost fake;
  // The fake becomes the current host; DirectSoundCreate hands it the mixer as fake.audio. The
  // host is reset to null at the end.
  host::setCurrent(&fake);
  dsound::IDirectSound* device = nullptr;
  ASSERT_EQ(dsound::DirectSoundCreate(nullptr, &device, nullptr), dsound::DS_OK);
  ASSERT_NE(fake.audio, nullptr);

  dsound::WAVEFORMATEX format;
  // 16-bit mono: two bytes per frame, and 48000 frames per second make 96000 bytes per second.
  format.wFormatTag = dsound::WAVE_FORMAT_PCM;
  format.nChannels = 1;
  format.nSamplesPerSec = 48000;
  format.nBlockAlign = 2;
  format.nAvgBytesPerSec = 96000;
  format.wBitsPerSample = 16;
  dsound::DSBUFFERDESC desc;
  desc.dwSize = dsound::DSBUFFERDESC_SIZE;
  desc.dwFlags = dsound::DSBCAPS_STATIC;
  desc.dwBufferBytes = 200;  // 100 frames: over within one mix
  desc.lpwfxFormat = &format;
  dsound::IDirectSoundBuffer* buffer = nullptr;
  ASSERT_EQ(device->CreateSoundBuffer(&desc, &buffer, nullptr), dsound::DS_OK);

  EXPECT_TRUE(fake.audio->idle()) << "a new buffer does not play";
  // Each Play resumes the host once, so the count goes 1, then 2 after the second Play.
  ASSERT_EQ(buffer->Play(0, 0, 0), dsound::DS_OK);
  EXPECT_EQ(fake.resumes, 1);
  EXPECT_FALSE(fake.audio->idle());
  // The output is sized at two samples per frame for 512 frames, so one mix pulls far more than
  // the 100-frame buffer holds.
  std::vector<std::int16_t> out(2 * 512);
  fake.audio->mix(out.data(), 512);
  EXPECT_TRUE(fake.audio->idle()) << "a buffer that played to its end";

  ASSERT_EQ(buffer->Play(0, 0, dsound::DSBPLAY_LOOPING), dsound::DS_OK);
  EXPECT_EQ(fake.resumes, 2);
  fake.audio->mix(out.data(), 512);
  EXPECT_FALSE(fake.audio->idle()) << "a looping buffer goes on";
  // Stop does not make the mixer idle at once. The next mix plays the fading tail, and only then
  // is it idle.
  ASSERT_EQ(buffer->Stop(), dsound::DS_OK);
  EXPECT_FALSE(fake.audio->idle()) << "a stopped buffer's tail fades out first";
  fake.audio->mix(out.data(), 512);
  EXPECT_TRUE(fake.audio->idle());

  buffer->Release();
  device->Release();
  host::setCurrent(nullptr);
}

// SDL pulls mix() on its audio thread while the test reads the counter and sets quiet, hence the
// atomics. quiet is what idle() reports.
class CountingSource : public host::AudioSource {
 public:
  std::atomic<int> mixes{0};
  std::atomic<bool> quiet{false};
  void mix(std::int16_t*, int) override { ++mixes; }
  bool idle() override { return quiet; }
};

// Polls every 10 ms for up to 200 rounds, about two seconds, and then reports whether enough mixes
// arrived.
bool waitForMixes(const CountingSource& source, int atLeast) {
  for (int i = 0; i < 200 && source.mixes < atLeast; ++i) SDL_Delay(10);
  return source.mixes >= atLeast;
}

TEST(IdleAudio, SdlDeviceClosesAfterAnIdleStretchAndReopensOnResume) {
  // The dummy driver lets the device open and pull audio without sound hardware.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_Init(0), 0);
  AudioDevice device;
  CountingSource source;
  int rate = 0;
  // open reports the rate it got through the reference argument.
  ASSERT_TRUE(device.open(&source, rate, "test_desktop"));
  EXPECT_EQ(rate, AudioDevice::kRate);
  EXPECT_TRUE(device.running());
  EXPECT_TRUE(waitForMixes(source, 1));

  // closeIfIdle and msUntilIdleCheck take the current time as an argument, so the test drives the
  // clock from a start it chooses.
  const std::uint32_t start = SDL_GetTicks() + 1000;
  device.closeIfIdle(start);
  EXPECT_TRUE(device.running()) << "the source is playing";
  // While the source plays, the next check is the regular interval away.
  EXPECT_EQ(device.msUntilIdleCheck(start), AudioDevice::kIdleCheckMs);

  source.quiet = true;
  const std::uint32_t idleFrom = start + AudioDevice::kIdleCheckMs;
  // The first idle sighting starts the idle stretch. The close waits a further kIdleCloseMs, so
  // one millisecond short of that the device still runs.
  device.closeIfIdle(idleFrom);
  EXPECT_TRUE(device.running()) << "idle only just now";
  EXPECT_EQ(device.msUntilIdleCheck(idleFrom), AudioDevice::kIdleCloseMs);
  device.closeIfIdle(idleFrom + AudioDevice::kIdleCloseMs - 1);
  EXPECT_TRUE(device.running());

  // Something plays before the deadline: the stretch starts over.
  device.resume();
  source.quiet = false;
  device.closeIfIdle(idleFrom + AudioDevice::kIdleCloseMs);
  EXPECT_TRUE(device.running());

  source.quiet = true;
  const std::uint32_t again = idleFrom + 2 * AudioDevice::kIdleCloseMs;
  // The first call starts a new stretch and the second ends it. The device stops pulling but stays
  // opened, and with nothing running there is no check to wake for.
  device.closeIfIdle(again);
  device.closeIfIdle(again + AudioDevice::kIdleCloseMs);
  EXPECT_FALSE(device.running());
  EXPECT_TRUE(device.opened());
  EXPECT_EQ(device.msUntilIdleCheck(again + AudioDevice::kIdleCloseMs), std::nullopt) << "nothing to wake for";
  const int pulled = source.mixes;
  SDL_Delay(60);
  EXPECT_EQ(source.mixes, pulled) << "a closed device pulls nothing";

  source.quiet = false;
  // resume starts the paused device again, and mixes rise above the count taken while closed.
  device.resume();
  EXPECT_TRUE(device.running());
  EXPECT_TRUE(waitForMixes(source, pulled + 1));

  // close releases the device entirely, so a later resume cannot start it.
  device.close();
  EXPECT_FALSE(device.opened());
  device.resume();
  EXPECT_FALSE(device.running()) << "a closed output stays closed";
  SDL_Quit();
}

}  // namespace
