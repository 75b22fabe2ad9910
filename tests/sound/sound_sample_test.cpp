/*
 * Tests the sound-sample layer over a fake host that mixes at 48 kHz. SampleTest writes a short
 * constant-level wave to a scratch directory and loads samples through loadSample. TearDown
 * releases every loaded sample and checks that no global memory block was left allocated. Tests
 * pull mixed frames to hear what the buffers play, read back the buffer's frequency, volume and
 * status, and swap in FailingBuffer to reach the playback error messages. The cases cover a
 * missing device, shutdown, load failures, restarting, the loop flag, pitch and level mappings and
 * the master-volume scale.
 */
#include "sound/sound_sample.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/dsound/dsound.h"
#include "platform/win32/memory.h"
#include "tests/support/fake_host.h"
#include "wave_builder.h"

namespace {

using namespace sound_test;
using testing_support::FakeHost;

// 0.1 s of a constant level at 22050 Hz.
Bytes shortWave(std::int16_t level = 8000, int frames = 2205) {
  // 2205 frames of 16-bit mono make 4410 data bytes, the dataSize the load test expects.
  return riff({pcmFmt(1, 22050, 16), chunk("data", mono16(std::vector<std::int16_t>(static_cast<std::size_t>(frames), level)))});
}

class SampleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Live global blocks are counted before anything loads, so TearDown can show that loading and
    // releasing leak none.
    blocksBefore = win32::globalBlocksInUse();
    masterVolume = 100;
    writeFile(path("short.wav"), shortWave());
  }

  void TearDown() override {
    // Samples are released in load order before the device is shut down.
    for (SoundSample* sample : samples) releaseSample(sample);
    shutdownSound();
    EXPECT_EQ(win32::globalBlocksInUse(), blocksBefore);
    masterVolume = 100;
  }

  static std::string path(const char* name) { return scratchDir() + name; }

  SoundSample* load(const char* name = "short.wav") {
    SoundSample* sample = loadSample(nullptr, path(name).c_str());
    if (sample != nullptr) samples.push_back(sample);
    return sample;
  }

  void startDevice() { ASSERT_EQ(initSound(nullptr), 1); }

  // Output frames at the fake host's 48 kHz.
  std::vector<std::int16_t> pull(int frames) {
    // The mixer writes interleaved stereo at two values per frame, so index 0 is the first frame's
    // left sample and index 2 the second's.
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2);
    host.fake.audio->mix(out.data(), frames);
    return out;
  }

  // Reads the looping bit from the buffer, not the loop field. The buffer keeps its mode across a
  // restart while it is playing and takes the field again only after a stop.
  bool looping(SoundSample* sample) {
    dsound::DWORD status = 0;
    EXPECT_EQ(sample->buffer->GetStatus(&status), dsound::DS_OK);
    return (status & dsound::DSBSTATUS_LOOPING) != 0;
  }

  testing_support::FakeHostScope host;
  std::vector<SoundSample*> samples;
  std::size_t blocksBefore = 0;
};

TEST_F(SampleTest, WithoutADeviceEverythingIsSilentAndQuiet) {
  // With no audio device, initSound still returns 1. Loading then gives null without any message
  // box, even for a missing file.
  host.fake.audioAvailable = false;
  EXPECT_EQ(initSound(nullptr), 1);
  EXPECT_FALSE(soundDeviceAvailable());
  EXPECT_EQ(load(), nullptr);
  EXPECT_EQ(load("missing.wav"), nullptr);
  EXPECT_TRUE(host.fake.messageBoxes.empty());
  EXPECT_EQ(host.fake.audio, nullptr);
  EXPECT_TRUE(host.fake.mixAudio(100).empty());
}

TEST_F(SampleTest, NullSampleRequestsDoNothing) {
  startDevice();
  EXPECT_EQ(playSample(nullptr, nullptr), 0);
  EXPECT_EQ(stopSample(nullptr, nullptr), 0);
  EXPECT_EQ(applyFrequency(nullptr), 0);
  EXPECT_EQ(applyVolume(nullptr), 0);
  EXPECT_EQ(playAtMasterVolume(nullptr, nullptr), 0);
  EXPECT_EQ(stopSound(nullptr, nullptr), 0);
  EXPECT_FALSE(sampleStatus(nullptr).readable);
  EXPECT_FALSE(samplePlaying(nullptr));
  releaseSample(nullptr);
  EXPECT_TRUE(host.fake.messageBoxes.empty());
}

TEST_F(SampleTest, LoadCopiesTheWaveIntoItsBuffer) {
  startDevice();
  EXPECT_TRUE(soundDeviceAvailable());
  SoundSample* sample = load();
  ASSERT_NE(sample, nullptr);
  EXPECT_EQ(sample->dataSize, 4410u);
  EXPECT_EQ(sample->formatBlock->nSamplesPerSec, 22050u);
  EXPECT_EQ(std::string(sample->fileName), path("short.wav"));
  EXPECT_EQ(sample->frequency, 0);
  EXPECT_EQ(sample->volume, 0);
  EXPECT_EQ(sample->loop, 0);
  EXPECT_EQ(sample->playing, 0);
  dsound::LONG level = 1;
  ASSERT_EQ(sample->buffer->GetVolume(&level), dsound::DS_OK);
  // A fresh sample has frequency, volume, loop and playing all at 0, and its buffer sits at level
  // 0, full volume.
  EXPECT_EQ(level, 0);
  ASSERT_EQ(playSample(nullptr, sample), 0);
  // The constant level 8000 comes through unchanged in the first output frame, although the wave
  // is 22050 Hz and the mix 48 kHz.
  EXPECT_EQ(pull(1)[0], 8000);
  EXPECT_TRUE(host.fake.messageBoxes.empty());
}

TEST_F(SampleTest, LoadFailuresShowTheirMessageAndLeaveNothing) {
  // broken.wav is rejected while the wave is read. 24bit.wav and nodata.wav are read, but no
  // buffer can be made for them, hence the two captions.
  writeFile(path("broken.wav"), riff({pcmFmt(), chunk("data", Bytes(10, 1), 1000)}));
  writeFile(path("24bit.wav"), riff({pcmFmt(1, 22050, 24), chunk("data", Bytes(30, 1))}));
  writeFile(path("nodata.wav"), riff({pcmFmt(), chunk("data", {})}));
  struct LoadCase {
    const char* file;
    const char* caption;
    const char* text;
  };
  const LoadCase cases[] = {
      {"missing.wav", "Cannot load wave", "Bad wave file or file too big to fit in memory"},
      {"broken.wav", "Cannot load wave", "Bad wave file or file too big to fit in memory"},
      {"24bit.wav", "Direct Sound Error", "Cannot create new buffer"},
      {"nodata.wav", "Direct Sound Error", "Cannot create new buffer"},
  };
  startDevice();
  for (const LoadCase& c : cases) {
    host.fake.messageBoxes.clear();
    EXPECT_EQ(load(c.file), nullptr) << c.file;
    ASSERT_EQ(host.fake.messageBoxes.size(), 1u) << c.file;
    EXPECT_EQ(host.fake.messageBoxes[0].caption, c.caption) << c.file;
    EXPECT_EQ(host.fake.messageBoxes[0].text, c.text) << c.file;
    EXPECT_TRUE(host.fake.messageBoxes[0].errorIcon) << c.file;
    // Each failure frees what it had allocated before its message is shown.
    EXPECT_EQ(win32::globalBlocksInUse(), blocksBefore) << c.file;
  }
}

TEST_F(SampleTest, AFinishedSoundStaysMarkedPlayingUntilStopped) {
  startDevice();
  SoundSample* sample = load();
  ASSERT_EQ(playSample(nullptr, sample), 0);
  EXPECT_EQ(sample->playing, 1);
  EXPECT_TRUE(samplePlaying(sample));
  // 4800 frames at 48 kHz is 0.1 s, the full length of the 2205-frame wave at 22050 Hz.
  pull(4800);  // 0.1 s: the whole sound
  const SampleStatus status = sampleStatus(sample);
  EXPECT_TRUE(status.readable);
  EXPECT_FALSE(status.playing);
  // The buffer has stopped by itself, yet only stopSample clears the playing flag.
  EXPECT_EQ(sample->playing, 1);

  EXPECT_EQ(stopSample(nullptr, sample), 0);
  EXPECT_EQ(sample->playing, 0);
  ASSERT_EQ(playSample(nullptr, sample), 0);
  EXPECT_TRUE(samplePlaying(sample));
  // Played again after a stop, the sample starts from its first frame.
  EXPECT_EQ(pull(1)[0], 8000);
}

TEST_F(SampleTest, PlayingAgainRestartsAndKeepsTheMode) {
  const std::vector<std::int16_t> ramp = [] {
    std::vector<std::int16_t> r(2205);
    // Each frame is ten times its index, so a value shows where playback is, and the 48 kHz rate
    // matches the mixer frame for frame.
    for (std::size_t i = 0; i < r.size(); ++i) r[i] = static_cast<std::int16_t>(i * 10);
    return r;
  }();
  writeFile(path("ramp.wav"), riff({pcmFmt(1, 48000, 16), chunk("data", mono16(ramp))}));
  startDevice();
  SoundSample* sample = load("ramp.wav");
  ASSERT_NE(sample, nullptr);
  sample->loop = 1;
  ASSERT_EQ(playSample(nullptr, sample), 0);
  EXPECT_TRUE(looping(sample));
  pull(1000);
  sample->loop = 0;
  ASSERT_EQ(playSample(nullptr, sample), 0);
  // Index 2 is the second output frame, value 10 at ramp index 1, so the restart began at frame 0
  // with no gap. Looping stays on although loop is now 0.
  EXPECT_EQ(pull(2)[2], 10);  // back at the start, no silence
  EXPECT_TRUE(looping(sample));
  // 5000 frames are longer than the 2205-frame ramp, so the sample is still playing only because
  // it loops.
  pull(5000);
  EXPECT_TRUE(samplePlaying(sample));

  ASSERT_EQ(stopSample(nullptr, sample), 0);
  ASSERT_EQ(playSample(nullptr, sample), 0);
  EXPECT_FALSE(looping(sample));
  // After a stop and a new start, the buffer takes loop 0 and ends after its 2205 frames.
  pull(2205);
  EXPECT_FALSE(samplePlaying(sample));
}

TEST_F(SampleTest, StopBeforeAnyStartDoesNothing) {
  startDevice();
  SoundSample* sample = load();
  EXPECT_EQ(stopSample(nullptr, sample), 0);
  EXPECT_EQ(stopSound(nullptr, sample), 0);
  EXPECT_EQ(sample->playing, 0);
  EXPECT_TRUE(host.fake.messageBoxes.empty());
}

TEST_F(SampleTest, PitchAndLevelValues) {
  startDevice();
  SoundSample* sample = load();
  struct PitchCase {
    std::int32_t value;
    dsound::DWORD hertz;
  };
  // The cases fit hertz = value * 100 + 4000: 250 gives 29000 and 0 gives 4000.
  for (const PitchCase& c : {PitchCase{250, 29000}, PitchCase{350, 39000}, PitchCase{0, 4000}, PitchCase{100, 14000}}) {
    sample->frequency = c.value;
    ASSERT_EQ(applyFrequency(sample), 0) << c.value;
    dsound::DWORD hertz = 0;
    ASSERT_EQ(sample->buffer->GetFrequency(&hertz), dsound::DS_OK);
    EXPECT_EQ(hertz, c.hertz) << c.value;
  }
  struct LevelCase {
    std::int32_t value;
    dsound::LONG level;
  };
  // The cases fit level = value * 10 - 4000, in hundredths of a decibel: 400 gives 0, 200 gives
  // -2000 and 0 gives -4000.
  for (const LevelCase& c : {LevelCase{400, 0}, LevelCase{0, -4000}, LevelCase{200, -2000}}) {
    sample->volume = c.value;
    ASSERT_EQ(applyVolume(sample), 0) << c.value;
    dsound::LONG level = 1;
    ASSERT_EQ(sample->buffer->GetVolume(&level), dsound::DS_OK);
    EXPECT_EQ(level, c.level) << c.value;
  }
  // Values out of range return DSERR_INVALIDPARAM. By the same formulas, volume 401 would be +10,
  // and frequency 2000 or -1000 would be 204000 or -96000 Hz.
  sample->volume = 401;
  EXPECT_EQ(applyVolume(sample), dsound::DSERR_INVALIDPARAM);
  sample->frequency = 2000;
  EXPECT_EQ(applyFrequency(sample), dsound::DSERR_INVALIDPARAM);
  sample->frequency = -1000;
  EXPECT_EQ(applyFrequency(sample), dsound::DSERR_INVALIDPARAM);
}

TEST_F(SampleTest, MasterVolumeSetsTheLevelAndMutes) {
  startDevice();
  SoundSample* sample = load();
  struct MasterCase {
    std::int32_t master;
    dsound::LONG level;
  };
  // Volume is set to master * 4 and then mapped by the level formula: master 50 gives 200 and
  // -2000, and master 1 gives 4 and -3960.
  for (const MasterCase& c : {MasterCase{100, 0}, MasterCase{50, -2000}, MasterCase{1, -3960}}) {
    masterVolume = c.master;
    // Stopping first makes each case a fresh start at the new level.
    ASSERT_EQ(stopSound(nullptr, sample), 0);
    ASSERT_EQ(playAtMasterVolume(nullptr, sample), 0);
    EXPECT_EQ(sample->volume, c.master * 4);
    dsound::LONG level = 1;
    ASSERT_EQ(sample->buffer->GetVolume(&level), dsound::DS_OK);
    EXPECT_EQ(level, c.level);
    EXPECT_TRUE(samplePlaying(sample));
  }

  // Muted: nothing starts, and what runs goes on.
  SoundSample* other = load();
  masterVolume = 0;
  // At master 0 the new sample is not started and its flag stays 0, while the sample already
  // playing keeps sounding.
  EXPECT_EQ(playAtMasterVolume(nullptr, other), 0);
  EXPECT_FALSE(samplePlaying(other));
  EXPECT_EQ(other->playing, 0);
  EXPECT_TRUE(samplePlaying(sample));
  EXPECT_NE(pull(1)[0], 0);
}

// A buffer whose every call fails, to reach the playback messages.
class FailingBuffer final : public dsound::IDirectSoundBuffer {
 public:
  // GetStatus reports status and statusBits, so each case picks whether the buffer reads as
  // playing or fails to answer.
  dsound::HRESULT status = dsound::DS_OK;
  dsound::DWORD statusBits = 0;
  dsound::DWORD AddRef() override { return 1; }
  dsound::DWORD Release() override { return 0; }
  dsound::HRESULT GetStatus(dsound::DWORD* bits) override {
    *bits = statusBits;
    return status;
  }
  dsound::HRESULT GetCurrentPosition(dsound::DWORD*, dsound::DWORD*) override { return kFailure; }
  dsound::HRESULT GetFrequency(dsound::DWORD*) override { return kFailure; }
  dsound::HRESULT GetVolume(dsound::LONG*) override { return kFailure; }
  dsound::HRESULT GetPan(dsound::LONG*) override { return kFailure; }
  dsound::HRESULT Lock(dsound::DWORD, dsound::DWORD, void**, dsound::DWORD*, void**, dsound::DWORD*,
                       dsound::DWORD) override {
    return kFailure;
  }
  dsound::HRESULT Unlock(void*, dsound::DWORD, void*, dsound::DWORD) override { return kFailure; }
  dsound::HRESULT Play(dsound::DWORD, dsound::DWORD, dsound::DWORD) override { return kFailure; }
  dsound::HRESULT Stop() override { return kFailure; }
  dsound::HRESULT SetCurrentPosition(dsound::DWORD) override { return kFailure; }
  dsound::HRESULT SetFrequency(dsound::DWORD) override { return kFailure; }
  dsound::HRESULT SetVolume(dsound::LONG) override { return kFailure; }
  dsound::HRESULT SetPan(dsound::LONG) override { return kFailure; }
  // Every failing call returns this one error, so each result can be compared against it.
  static constexpr dsound::HRESULT kFailure = dsound::DSERR_BUFFERLOST;
};

TEST_F(SampleTest, PlaybackFailuresShowPlainMessages) {
  startDevice();
  SoundSample* sample = load();
  dsound::IDirectSoundBuffer* real = sample->buffer;
  FailingBuffer failing;
  // The real buffer is set aside and restored at the end, so TearDown releases the buffer that
  // loadSample made.
  sample->buffer = &failing;

  struct FailureCase {
    const char* what;
    dsound::HRESULT status;
    dsound::DWORD statusBits;
    std::int32_t playingFlag;
    bool stop;
    const char* text;
  };
  // The cases trace playSample's branches. A stopped buffer goes straight to Play. One reported
  // playing with the flag set is rewound first and fails there. A failed status read counts as not
  // playing, so Play is tried.
  const FailureCase cases[] = {
      {"start", dsound::DS_OK, 0, 0, false, "Cannot start playing"},
      {"start with unreadable status", FailingBuffer::kFailure, dsound::DSBSTATUS_PLAYING, 0, false,
       "Cannot start playing"},
      {"rewind", dsound::DS_OK, dsound::DSBSTATUS_PLAYING, 1, false, "Cannot set current position"},
      {"stop", dsound::DS_OK, dsound::DSBSTATUS_PLAYING, 1, true, "Cannot stop sound"},
  };
  for (const FailureCase& c : cases) {
    host.fake.messageBoxes.clear();
    failing.status = c.status;
    failing.statusBits = c.statusBits;
    sample->playing = c.playingFlag;
    const dsound::HRESULT result = c.stop ? stopSample(nullptr, sample) : playSample(nullptr, sample);
    EXPECT_EQ(result, FailingBuffer::kFailure) << c.what;
    // A failed call leaves the playing flag as it was. Unlike load failures, the box shows no
    // error icon.
    EXPECT_EQ(sample->playing, c.playingFlag) << c.what;
    ASSERT_EQ(host.fake.messageBoxes.size(), 1u) << c.what;
    EXPECT_EQ(host.fake.messageBoxes[0].caption, "Direct Sound Error") << c.what;
    EXPECT_EQ(host.fake.messageBoxes[0].text, c.text) << c.what;
    EXPECT_FALSE(host.fake.messageBoxes[0].errorIcon) << c.what;
  }
  // An unreadable status is not "playing" for a start, but it is readable=false.
  failing.status = FailingBuffer::kFailure;
  EXPECT_FALSE(sampleStatus(sample).readable);
  EXPECT_FALSE(samplePlaying(sample));
  sample->buffer = real;
}

TEST_F(SampleTest, ShutdownSilencesAndLaterRequestsDoNothing) {
  startDevice();
  SoundSample* sample = load();
  ASSERT_EQ(playSample(nullptr, sample), 0);
  // After shutdown, requests on a sample still marked playing return 0 and change nothing, so the
  // flag stays 1 and loading gives null.
  shutdownSound();
  EXPECT_EQ(host.fake.audio, nullptr);
  EXPECT_FALSE(soundDeviceAvailable());
  sample->frequency = 5000;
  EXPECT_EQ(applyFrequency(sample), 0);
  EXPECT_EQ(stopSample(nullptr, sample), 0);
  EXPECT_EQ(sample->playing, 1);
  EXPECT_EQ(load(), nullptr);
}

}  // namespace
