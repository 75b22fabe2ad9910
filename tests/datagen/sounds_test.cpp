// The committed sounds are the plain PCM the game's wave reader takes and
// have the lengths and loop properties the creature relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "data_files.h"

namespace datagen_test {
namespace {

Wav load(const std::string& name) { return parseWav(readBytes(repoData() / name)); }

int peak(const Wav& w) {
  int p = 0;
  for (auto s : w.samples) p = std::max(p, std::abs(static_cast<int>(s)));
  return p;
}

// Each file's peak in dBFS: the game sums voices at full volume, so the
// purr sits under the talk and the egg and the rocket stand out above it.
struct Level {
  std::string name;
  double peakDb;
};

std::vector<Level> allSounds() {
  std::vector<Level> levels{{"purr.wav", -12.0}, {"egg.wav", -8.0}, {"rocket1.wav", -8.0}};
  for (int i = 0; i < 20; ++i) levels.push_back({"syl" + std::to_string(i) + ".wav", -9.0});
  return levels;
}

TEST(Sounds, AreSixteenBitMonoPcmAtTheirLevels) {
  for (const auto& [name, peakDb] : allSounds()) {
    const Wav w = load(name);
    ASSERT_TRUE(w.valid) << name;
    EXPECT_EQ(w.fmtSize, 16u) << name;
    EXPECT_EQ(w.channels, 1) << name;
    EXPECT_EQ(w.bits, 16) << name;
    const double measuredDb = 20.0 * std::log10(peak(w) / 32767.0);
    EXPECT_NEAR(measuredDb, peakDb, 0.1) << name;
  }
}

TEST(Sounds, SyllablesAreShortAndDistinct) {
  std::vector<std::vector<std::int16_t>> seen;
  for (int i = 0; i < 20; ++i) {
    const std::string name = "syl" + std::to_string(i) + ".wav";
    const Wav w = load(name);
    ASSERT_TRUE(w.valid) << name;
    EXPECT_EQ(w.rate, 32000) << name;
    EXPECT_GE(w.milliseconds(), 80.0) << name;
    EXPECT_LE(w.milliseconds(), 250.0) << name;
    // Starts and ends quietly, so a restart does not click.
    EXPECT_LT(std::abs(w.samples.front()), 300) << name;
    EXPECT_LT(std::abs(w.samples.back()), 300) << name;
    EXPECT_EQ(std::find(seen.begin(), seen.end(), w.samples), seen.end()) << name << " repeats another syllable";
    seen.push_back(w.samples);
  }
}

TEST(Sounds, PurrLoopsWithoutAClick) {
  const Wav w = load("purr.wav");
  ASSERT_TRUE(w.valid);
  EXPECT_EQ(w.rate, 8000);
  EXPECT_NEAR(w.milliseconds(), 1000.0, 100.0);
  // Whole pulses of 25 Hz, each starting from silence.
  EXPECT_EQ(w.samples.size() % 320, 0u);
  EXPECT_EQ(w.samples.front(), 0);
  EXPECT_LT(std::abs(w.samples.back() - w.samples.front()), 64);
  for (std::size_t i = 0; i < w.samples.size(); i += 320) EXPECT_LT(std::abs(w.samples[i]), 64) << "pulse at " << i;
}

TEST(Sounds, EffectsHaveTheirLengths) {
  struct Case {
    const char* name;
    double minMs, maxMs;
  };
  for (const Case& c : {Case{"egg.wav", 400, 700}, Case{"rocket1.wav", 1400, 2100}}) {
    const Wav w = load(c.name);
    ASSERT_TRUE(w.valid) << c.name;
    EXPECT_GE(w.milliseconds(), c.minMs) << c.name;
    EXPECT_LE(w.milliseconds(), c.maxMs) << c.name;
    EXPECT_LT(std::abs(w.samples.back()), 300) << c.name << " ends with a click";
  }
}

}  // namespace
}  // namespace datagen_test
