#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "dsound_fixture.h"
#include "platform/dsound/fade_out.h"

namespace {

using namespace dsound_test;

// Output frames until the first silent frame (or the whole span).
int soundingFrames(const std::vector<std::int16_t>& out) {
  for (std::size_t i = 0; i < out.size() / 2; ++i) {
    if (out[2 * i] == 0 && out[2 * i + 1] == 0) return static_cast<int>(i);
  }
  return static_cast<int>(out.size() / 2);
}

// Each sample holds its own frame number, times `scale`.
std::vector<std::int16_t> positionRamp(int frames, int scale = 1) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i) samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i * scale);
  return samples;
}

using MixerTest = DeviceTest;

// A stop's fading tail at the fixture's 48 kHz.
constexpr int kFadeFrames = 48000 * kFadeOutMilliseconds / 1000;

// Largest difference between neighbouring left samples in [from, to).
int largestStep(const std::vector<std::int16_t>& out, int from, int to) {
  int largest = 0;
  for (int i = from + 1; i < to; ++i) largest = std::max(largest, std::abs(out[2 * i] - out[2 * i - 2]));
  return largest;
}

TEST_F(MixerTest, NothingPlayingIsSilence) {
  makeMono16(std::vector<std::int16_t>(100, 5000), 22050);
  const auto out = pull(256);
  for (std::int16_t sample : out) ASSERT_EQ(sample, 0);
}

TEST_F(MixerTest, DoubleRateEndsInHalfTheTime) {
  // 2400 frames at 24 kHz last 0.1 s: 4800 output frames at 48 kHz.
  IDirectSoundBuffer* buffer = makeMono16(std::vector<std::int16_t>(2400, 1000), 24000);
  ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
  auto out = pull(6000);
  EXPECT_EQ(soundingFrames(out), 4800);
  EXPECT_FALSE(playing(buffer));

  ASSERT_EQ(buffer->SetFrequency(48000), DS_OK);
  ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
  out = pull(6000);
  EXPECT_EQ(soundingFrames(out), 2400);
  EXPECT_FALSE(playing(buffer));
}

TEST_F(MixerTest, EndedBufferReportsStoppedAndPlaysAgainFromTheStart) {
  IDirectSoundBuffer* buffer = makeMono16(positionRamp(480), 48000);
  ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
  DWORD status = 0;
  ASSERT_EQ(buffer->GetStatus(&status), DS_OK);
  EXPECT_EQ(status, DSBSTATUS_PLAYING);
  pull(479);
  EXPECT_TRUE(playing(buffer));
  pull(1);
  EXPECT_FALSE(playing(buffer));
  ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
  const auto out = pull(4);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[2], 1);
  EXPECT_EQ(out[6], 3);
}

TEST_F(MixerTest, ResamplingReadsTheRightPositionsAcrossMixCalls) {
  struct RateCase {
    DWORD rate;
    int outputRate;
  };
  const RateCase cases[] = {{12000, 48000}, {11025, 48000}, {29000, 48000}, {39000, 44100}, {44100, 22050}};
  const int callSizes[] = {1, 333, 77, 1024, 5, 700};
  for (const RateCase& c : cases) {
    TearDown();
    buffers.clear();
    host.fake.audioRate = c.outputRate;
    ASSERT_EQ(DirectSoundCreate(nullptr, &device, nullptr), DS_OK);
    // Scaled so that reading one output frame early or late is off by at least 1.
    IDirectSoundBuffer* buffer = makeMono16(positionRamp(8000, 4), c.rate);
    ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
    int frame = 0;
    for (int size : callSizes) {
      const auto out = pull(size);
      for (int i = 0; i < size; ++i, ++frame) {
        const double expected = 4.0 * frame * c.rate / c.outputRate;
        ASSERT_NEAR(out[2 * static_cast<std::size_t>(i)], expected, 0.51)
            << c.rate << " Hz into " << c.outputRate << " Hz, output frame " << frame;
        ASSERT_EQ(out[2 * static_cast<std::size_t>(i)], out[2 * static_cast<std::size_t>(i) + 1]);
      }
    }
  }
}

TEST_F(MixerTest, LoopingBufferCrossesTheSeamWithoutAJump) {
  // Whole periods of a sine, so the loop point is continuous in the source.
  constexpr int kFrames = 441;
  std::vector<std::int16_t> sine(kFrames);
  for (int i = 0; i < kFrames; ++i) {
    sine[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(std::lround(10000.0 * std::sin(2.0 * M_PI * 3.0 * i / kFrames)));
  }
  IDirectSoundBuffer* buffer = makeMono16(sine, 44100);
  ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  DWORD status = 0;
  ASSERT_EQ(buffer->GetStatus(&status), DS_OK);
  EXPECT_EQ(status, DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
  const auto out = pull(48000 / 10 * 3);  // about 33 loops
  // A sine of this pitch moves at most 2*pi*f*A/rate per output frame.
  const double maxStep = 2.0 * M_PI * (3.0 * 44100 / kFrames) * 10000.0 / 48000.0 + 2.0;
  for (std::size_t i = 1; i < out.size() / 2; ++i) {
    ASSERT_LE(std::abs(out[2 * i] - out[2 * (i - 1)]), maxStep) << "output frame " << i;
  }
  EXPECT_TRUE(playing(buffer));
}

TEST_F(MixerTest, RewindWhilePlayingRestartsWithoutSilence) {
  IDirectSoundBuffer* buffer = makeMono16(positionRamp(2000), 48000);
  ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
  auto out = pull(500);
  EXPECT_EQ(out[2 * 499], 499);
  ASSERT_EQ(buffer->SetCurrentPosition(2), DS_OK);  // byte 2: frame 1
  EXPECT_TRUE(playing(buffer));
  out = pull(3);
  EXPECT_EQ(out[0], 1);
  EXPECT_EQ(out[2], 2);
  EXPECT_EQ(buffer->SetCurrentPosition(4000), DSERR_INVALIDPARAM);
}

TEST_F(MixerTest, StopKeepsThePositionAndPlayResumes) {
  IDirectSoundBuffer* buffer = makeMono16(positionRamp(2000), 48000);
  ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
  pull(100);
  ASSERT_EQ(buffer->Stop(), DS_OK);
  EXPECT_FALSE(playing(buffer));
  pull(kFadeFrames);  // the tail of the stop
  auto out = pull(10);
  EXPECT_EQ(out[0], 0);
  DWORD play = 0;
  ASSERT_EQ(buffer->GetCurrentPosition(&play, nullptr), DS_OK);
  EXPECT_EQ(play, 200u);
  ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
  out = pull(1);
  EXPECT_EQ(out[0], 100);
}

TEST_F(MixerTest, VolumeAndPanScaleTheChannels) {
  struct LevelCase {
    LONG volume;
    LONG pan;
    int left;
    int right;
  };
  const LevelCase cases[] = {
      {0, 0, 20000, 20000},     {-2000, 0, 2000, 2000},  {-600, 0, 10024, 10024},
      {-10000, 0, 0, 0},        {0, -10000, 20000, 0},   {0, 10000, 0, 20000},
      {-2000, 2000, 200, 2000},
  };
  IDirectSoundBuffer* buffer = makeMono16(std::vector<std::int16_t>(1000, 20000), 48000);
  for (const LevelCase& c : cases) {
    ASSERT_EQ(buffer->SetVolume(c.volume), DS_OK);
    ASSERT_EQ(buffer->SetPan(c.pan), DS_OK);
    ASSERT_EQ(buffer->SetCurrentPosition(0), DS_OK);
    ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    const auto out = pull(4);
    EXPECT_NEAR(out[6], c.left, 25) << "volume " << c.volume << " pan " << c.pan;
    EXPECT_NEAR(out[7], c.right, 25) << "volume " << c.volume << " pan " << c.pan;
  }
}

TEST_F(MixerTest, FormatsConvertToSignedSixteenBit) {
  const std::uint8_t eightBitStereo[] = {0, 255, 128, 192};
  IDirectSoundBuffer* a = makeBuffer(pcmFormat(2, 8, 48000), eightBitStereo, sizeof eightBitStereo);
  ASSERT_EQ(a->Play(0, 0, 0), DS_OK);
  auto out = pull(2);
  EXPECT_EQ(out[0], -32768);
  EXPECT_EQ(out[1], 32512);
  EXPECT_EQ(out[2], 0);
  EXPECT_EQ(out[3], 16384);

  const std::int16_t sixteenBitStereo[] = {-1234, 4321};
  IDirectSoundBuffer* b = makeBuffer(pcmFormat(2, 16, 48000), sixteenBitStereo, sizeof sixteenBitStereo);
  ASSERT_EQ(b->Play(0, 0, 0), DS_OK);
  out = pull(1);
  EXPECT_EQ(out[0], -1234);
  EXPECT_EQ(out[1], 4321);
}

TEST_F(MixerTest, VoicesSumAndClip) {
  IDirectSoundBuffer* a = makeMono16(std::vector<std::int16_t>(100, 30000), 48000);
  IDirectSoundBuffer* b = makeMono16(std::vector<std::int16_t>(100, 30000), 48000);
  IDirectSoundBuffer* c = makeMono16(std::vector<std::int16_t>(100, -1000), 48000);
  ASSERT_EQ(a->Play(0, 0, 0), DS_OK);
  ASSERT_EQ(c->Play(0, 0, 0), DS_OK);
  EXPECT_EQ(pull(1)[0], 29000);
  ASSERT_EQ(b->Play(0, 0, 0), DS_OK);
  EXPECT_EQ(pull(1)[0], 32767);
  ASSERT_EQ(a->SetVolume(-10000), DS_OK);
  ASSERT_EQ(b->SetVolume(-10000), DS_OK);
  ASSERT_EQ(c->SetVolume(0), DS_OK);
  EXPECT_EQ(pull(1)[0], -1000);
  // A panned voice and a centred one add up channel by channel.
  ASSERT_EQ(a->SetVolume(0), DS_OK);
  ASSERT_EQ(a->SetPan(DSBPAN_LEFT), DS_OK);
  const auto out = pull(1);
  EXPECT_EQ(out[0], 29000);
  EXPECT_EQ(out[1], -1000);
}

TEST_F(MixerTest, GameThreadAndAudioThreadShareBuffers) {
  IDirectSoundBuffer* buffer = makeMono16(std::vector<std::int16_t>(4800, 1000), 24000);
  std::atomic<bool> stop{false};
  std::atomic<long> loudFrames{0};
  std::thread audio([&] {
    std::vector<std::int16_t> out(2 * 256);
    while (!stop) {
      host.fake.audio->mix(out.data(), 256);
      for (std::size_t i = 0; i < out.size(); i += 2) loudFrames += out[i] != 0;
    }
  });
  for (int i = 0; i < 2000; ++i) {
    buffer->Play(0, 0, (i & 1) ? DSBPLAY_LOOPING : 0);
    buffer->SetFrequency(static_cast<DWORD>(4000 + (i % 350) * 100));
    if (i % 7 == 0) buffer->SetCurrentPosition(0);
    if (i % 50 == 0) {
      makeMono16(std::vector<std::int16_t>(100, 1), 11025);
      buffers.back()->Release();
      buffers.pop_back();
    }
    DWORD status = 0;
    ASSERT_EQ(buffer->GetStatus(&status), DS_OK);
  }
  buffer->Play(0, 0, DSBPLAY_LOOPING);
  // Bounded: a mixer that never plays the buffer fails instead of hanging.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (loudFrames == 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  stop = true;
  audio.join();
  EXPECT_TRUE(playing(buffer));
  EXPECT_GT(loudFrames.load(), 0);
}

// A stop mid-wave ramps the sound down instead of cutting it: no step
// between output samples is larger than the wave's own steepest one plus
// what the ramp takes off per frame.
TEST_F(MixerTest, StopFadesOutWithoutAStep) {
  struct FadeCase {
    const char* name;
    std::vector<std::int16_t> wave;
  };
  // 480 Hz: whole periods in the loop, so its seam is smooth too.
  std::vector<std::int16_t> sine(1000);
  for (std::size_t i = 0; i < sine.size(); ++i) {
    sine[i] = static_cast<std::int16_t>(std::lrint(20000.0 * std::sin(2.0 * M_PI * 480.0 * i / 48000.0)));
  }
  const FadeCase cases[] = {
      {"level", std::vector<std::int16_t>(1000, 20000)},
      {"sine", sine},
  };
  for (const FadeCase& c : cases) {
    IDirectSoundBuffer* buffer = makeMono16(c.wave, 48000);
    ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    // Stopped where the sine is at its peak.
    const auto before = pull(1025);
    const int ownStep = largestStep(before, 0, 1025);
    ASSERT_EQ(buffer->Stop(), DS_OK);
    EXPECT_FALSE(playing(buffer)) << c.name << ": stopped at once for the game";
    ASSERT_EQ(buffer->SetCurrentPosition(0), DS_OK);  // as the game's stop does
    EXPECT_FALSE(host.fake.audio->idle()) << c.name << ": the tail still sounds";
    auto after = pull(kFadeFrames + 100);
    after.insert(after.begin(), before.end() - 2, before.end());  // the last frame before the stop
    EXPECT_LE(largestStep(after, 0, kFadeFrames + 1), ownStep + 20000 / kFadeFrames + 2) << c.name;
    EXPECT_NE(after[2], 0) << c.name << ": not cut";
    for (int i = kFadeFrames + 1; i < kFadeFrames + 101; ++i) ASSERT_EQ(after[2 * i], 0) << c.name << " frame " << i;
    EXPECT_TRUE(host.fake.audio->idle()) << c.name;
    buffer->Release();
    buffers.pop_back();
  }
}

// Started again while the old sound still fades, the new one plays at once
// from where the game put it; the tail only adds to it.
TEST_F(MixerTest, PlayDuringTheFadeStartsAtOnce) {
  IDirectSoundBuffer* buffer = makeMono16(std::vector<std::int16_t>(1000, 8000), 48000);
  ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  pull(300);
  ASSERT_EQ(buffer->Stop(), DS_OK);
  pull(kFadeFrames / 2);
  ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  EXPECT_TRUE(playing(buffer));
  const auto out = pull(kFadeFrames);
  EXPECT_GT(out[0], 8000) << "sound and tail together";
  EXPECT_EQ(out[2 * (kFadeFrames - 1)], 8000) << "the tail is gone";
}

}  // namespace
