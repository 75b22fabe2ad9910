// A sample played through the headless host lands in its WAV capture with
// the length and level it was played at, as sox measures them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/host/headless/headless_host.h"
#include "platform/host/headless/script.h"
#include "sound/sound_sample.h"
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

}  // namespace
