// A sample played through the headless host lands in its WAV capture with
// the length and level it was played at, as sox measures them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/dsound/fade_out.h"
#include "platform/host/headless/headless_host.h"
#include "platform/host/headless/script.h"
#include "sound/sound_sample.h"
#include "sound/wave_reader.h"
#include "wave_builder.h"

namespace {

using namespace sound_test;

// One statistic ("Length (seconds)", "RMS     amplitude", ...) of sox's
// report for the file, optionally trimmed; NaN when sox cannot tell.
double soxStat(const std::string& file, const std::string& trim, const std::string& name) {
  const std::string command = "sox '" + file + "' -n " + trim + " stat 2>&1";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return NAN;
  char line[256];
  double value = NAN;
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    const std::string text(line);
    if (text.rfind(name, 0) == 0) {
      const auto colon = text.find(':');
      if (colon != std::string::npos) value = std::stod(text.substr(colon + 1));
    }
  }
  pclose(pipe);
  return value;
}

TEST(HeadlessCapture, PlayedSampleIsInTheAudioOutput) {
  if (std::system("sox --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "sox is not installed";
  const std::string dir = scratchDir();
  const std::string capture = dir + "capture.wav";
  std::remove(capture.c_str());

  // Half a second of a 441 Hz sine at half scale, 22050 Hz mono.
  std::vector<std::int16_t> sine(11025);
  for (std::size_t i = 0; i < sine.size(); ++i) {
    sine[i] = static_cast<std::int16_t>(std::lround(16384.0 * std::sin(2.0 * M_PI * 441.0 * i / 22050.0)));
  }
  writeFile(dir + "tone.wav", riff({pcmFmt(1, 22050, 16), chunk("data", mono16(sine))}));

  headless::ScriptError error;
  auto script = headless::parseScript("wait 1000\n", error);
  ASSERT_TRUE(script.has_value());
  headless::HeadlessHost::Config config;
  config.audioOut = capture;
  {
    headless::HeadlessHost host(config, *script);
    host::setCurrent(&host);
    masterVolume = 100;
    ASSERT_EQ(initSound(nullptr), 1);
    SoundSample* tone = loadSample(nullptr, (dir + "tone.wav").c_str());
    ASSERT_NE(tone, nullptr);
    ASSERT_EQ(playAtMasterVolume(nullptr, tone), 0);
    host.waitEvent(host::Host::kWaitForever);
    EXPECT_EQ(host.virtualTime(), 1000u);
    EXPECT_FALSE(samplePlaying(tone));
    releaseSample(tone);
    shutdownSound();
    host::setCurrent(nullptr);
  }

  EXPECT_NEAR(soxStat(capture, "", "Length (seconds)"), 1.0, 0.001);
  // Sine RMS at half scale: 0.5 / sqrt(2).
  EXPECT_NEAR(soxStat(capture, "trim 0.05 0.4", "RMS     amplitude"), 0.3536, 0.01);
  EXPECT_NEAR(soxStat(capture, "trim 0.05 0.4", "Maximum amplitude"), 0.5, 0.01);
  EXPECT_LT(soxStat(capture, "trim 0.51", "Maximum amplitude"), 0.001);
}

// The left channel of a 16-bit stereo capture.
std::vector<int> leftSamples(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string text(bytes.begin(), bytes.end());
  const std::size_t data = text.find("data");
  std::vector<int> out;
  if (data == std::string::npos) return out;
  for (std::size_t at = data + 8; at + 4 <= bytes.size(); at += 4) {
    out.push_back(static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                            (static_cast<std::uint8_t>(bytes[at + 1]) << 8)));
  }
  return out;
}

int largestStep(const std::vector<int>& samples, std::size_t from, std::size_t to) {
  int largest = 0;
  for (std::size_t i = from + 1; i < to && i < samples.size(); ++i) {
    largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
  }
  return largest;
}

// The game's purr, looping, stopped as a creature's purr stops: its end in
// the capture steps no more than the purr itself does plus the fade's slope,
// and is silent once the fade is over.
TEST(HeadlessCapture, StoppedPurrFadesOut) {
  const std::string dir = scratchDir();
  const std::string capture = dir + "purr.wav";
  std::remove(capture.c_str());
  // Stopped where the purr is loudest, between 300 and 400 ms: the place a
  // cut clicks most. At pitch 180 it plays at 22000 samples a second.
  std::uint32_t bytes = 0;
  dsound::WAVEFORMATEX* format = nullptr;
  std::uint8_t* data = nullptr;
  ASSERT_EQ(loadWave(WZ_SOURCE_DIR "/dat/purr.wav", bytes, format, data), 0);
  ASSERT_EQ(format->wBitsPerSample, 16);
  const std::uint32_t frames = bytes / 2;
  auto loudness = [&](std::uint32_t ms) {
    const std::uint32_t frame = static_cast<std::uint32_t>(std::uint64_t{ms} * 22000 / 1000) % frames;
    return std::abs(static_cast<std::int16_t>(data[2 * frame] | (data[2 * frame + 1] << 8)));
  };
  std::uint32_t stopMs = 300;
  for (std::uint32_t ms = 300; ms < 400; ++ms) {
    if (loudness(ms) > loudness(stopMs)) stopMs = ms;
  }
  freeWaveBlock(format);
  freeWaveBlock(data);

  headless::ScriptError error;
  auto script = headless::parseScript("wait " + std::to_string(stopMs) + "\nwait 200\n", error);
  ASSERT_TRUE(script.has_value());
  headless::HeadlessHost::Config config;
  config.audioOut = capture;
  const int rate = headless::HeadlessHost::kSampleRate;
  {
    headless::HeadlessHost host(config, *script);
    host::setCurrent(&host);
    masterVolume = 100;
    ASSERT_EQ(initSound(nullptr), 1);
    SoundSample* purr = loadSample(nullptr, WZ_SOURCE_DIR "/dat/purr.wav");
    ASSERT_NE(purr, nullptr);
    purr->loop = 1;
    purr->frequency = 180;
    ASSERT_EQ(applyFrequency(purr), 0);
    ASSERT_EQ(playAtMasterVolume(nullptr, purr), 0);
    host.waitEvent(stopMs);
    ASSERT_EQ(stopSound(nullptr, purr), 0);
    host.waitEvent(200);
    releaseSample(purr);
    shutdownSound();
    host::setCurrent(nullptr);
  }
  const std::vector<int> left = leftSamples(capture);
  const std::size_t stop = static_cast<std::size_t>(rate) * stopMs / 1000;
  const std::size_t fade = static_cast<std::size_t>(rate) * dsound::kFadeOutMilliseconds / 1000 + 1;
  ASSERT_GT(left.size(), stop + 2 * fade);
  const int purring = largestStep(left, stop / 4, stop - 1);
  int level = 0;
  for (std::size_t i = stop / 4; i < stop; ++i) level = std::max(level, std::abs(left[i]));
  ASSERT_GT(level, 1000) << "the purr is heard";
  const int atTheEnd = largestStep(left, stop - 2, stop + fade);
  std::printf("purr: level %d, largest step while purring %d, at its end %d\n", level, purring, atTheEnd);
  EXPECT_LE(atTheEnd, purring + level / static_cast<int>(fade - 1) + 2);
  for (std::size_t i = stop + fade + 1; i < left.size(); ++i) ASSERT_EQ(left[i], 0) << "frame " << i;
}

}  // namespace
