// The real wuzzles-headless binary plays the game's sounds into --audio-out:
// the WAV lasts exactly the virtual time of the script, stays silent until
// a known sound is due, carries it at a clear level and never reaches full
// scale, even on a busy field.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRate = 48000;
constexpr int kFramesPerMs = kRate / 1000;
constexpr int kFullScale = 32767;

std::string readText(const fs::path &path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A 16-bit PCM WAV, interleaved; `valid` is false for anything else.
struct Wav {
  bool valid = false;
  int channels = 0;
  int rate = 0;
  int bits = 0;
  std::vector<std::int16_t> samples;

  std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }

  // The largest magnitude over frames [from, to).
  int peak(std::size_t from, std::size_t to) const {
    int p = 0;
    for (std::size_t i = from * channels; i < std::min(to, frames()) * channels; ++i)
      p = std::max(p, std::abs(static_cast<int>(samples[i])));
    return p;
  }

  // The first frame at or after `from` that is not silent, or frames().
  std::size_t firstSound(std::size_t from) const {
    for (std::size_t f = from; f < frames(); ++f)
      for (int c = 0; c < channels; ++c)
        if (samples[f * channels + c] != 0) return f;
    return frames();
  }

  double rmsDb(std::size_t from, std::size_t to) const {
    double sum = 0.0;
    std::size_t n = 0;
    for (std::size_t i = from * channels; i < std::min(to, frames()) * channels; ++i, ++n)
      sum += static_cast<double>(samples[i]) * samples[i];
    return n == 0 || sum == 0.0 ? -INFINITY : 10.0 * std::log10(sum / static_cast<double>(n) / (32768.0 * 32768.0));
  }
};

std::uint32_t le(const std::string &b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

Wav parseWav(const std::string &b) {
  Wav w;
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return w;
  bool haveFormat = false;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::string id = b.substr(at, 4);
    const std::size_t size = le(b, at + 4, 4);
    const std::size_t body = at + 8;
    if (body + size > b.size()) return w;
    if (id == "fmt " && size >= 16) {
      haveFormat = le(b, body, 2) == 1;
      w.channels = static_cast<int>(le(b, body + 2, 2));
      w.rate = static_cast<int>(le(b, body + 4, 4));
      w.bits = static_cast<int>(le(b, body + 14, 2));
    } else if (id == "data" && haveFormat && w.bits == 16) {
      w.samples.resize(size / 2);
      for (std::size_t i = 0; i < w.samples.size(); ++i)
        w.samples[i] = static_cast<std::int16_t>(le(b, body + 2 * i, 2));
      w.valid = w.channels > 0 && size % (2u * static_cast<unsigned>(w.channels)) == 0;
    }
    at = body + size + (size & 1);
  }
  return w;
}

// One run of the game in a fresh folder linked to the repository's dat/.
class GameRun {
 public:
  GameRun() { fs::create_directory_symlink(fs::path(WZ_SOURCE_DIR) / "dat", dir_ / "dat"); }
  GameRun(const GameRun &) = delete;
  GameRun &operator=(const GameRun &) = delete;

  // Exit status of the game; its stdout is kept in `out`.
  int play(const std::string &script, const std::string &options) {
    std::ofstream(dir_ / "script.txt") << script;
    const std::string command = "cd '" + dir_.path().string() + "' && '" WZ_BINARY_DIR "/app/wuzzles-headless' " + options +
                                " --script script.txt > out.txt 2> err.txt";
    const int status = std::system(command.c_str());
    out = readText(dir_ / "out.txt");
    errors = readText(dir_ / "err.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path path(const std::string &name) const { return dir_ / name; }
  Wav wav(const std::string &name) const { return parseWav(readText(dir_ / name)); }

  std::string out;
  std::string errors;

 private:
  testing_support::ScratchFolder dir_{"audio"};
};

// The integer after "key": in `json`, from `from` on; -1 when absent.
long number(const std::string &json, const std::string &key, std::size_t from = 0) {
  const auto at = json.find("\"" + key + "\":", from);
  return at == std::string::npos ? -1 : std::strtol(json.c_str() + at + key.size() + 3, nullptr, 10);
}

std::vector<std::string> stateLines(const std::string &out) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line.front() == '{') lines.push_back(line);
  return lines;
}

long creatureCount(const std::string &state) {
  long count = 0;
  for (std::size_t at = state.find("\"genome\":"); at != std::string::npos; at = state.find("\"genome\":", at + 1))
    ++count;
  return count;
}

// The fresh field stands still and silent for its first seconds, so each
// sound below is the only one playing.
struct KnownSound {
  const char *name;
  const char *script;
  int lengthMs;      // virtual time of the whole script
  int startMs;       // when the drop makes the sound play
  int silentFromMs;  // from here to the end it has died away; 0: plays to the
                     // end
  int minPeak;       // the sound's own level, a little below its file's peak
};

class AudioOut : public ::testing::TestWithParam<KnownSound> {};

TEST_P(AudioOut, SoundPlaysAtItsMomentAndLevel) {
  const KnownSound &s = GetParam();
  GameRun run;
  ASSERT_EQ(run.play(s.script, "--clock 1000 --audio-out out.wav"), 0) << run.errors;
  const Wav wav = run.wav("out.wav");
  ASSERT_TRUE(wav.valid);
  EXPECT_EQ(wav.channels, 2);
  EXPECT_EQ(wav.rate, kRate);
  EXPECT_EQ(wav.bits, 16);
  EXPECT_EQ(wav.frames(), static_cast<std::size_t>(s.lengthMs) * kFramesPerMs);

  const std::size_t start = static_cast<std::size_t>(s.startMs) * kFramesPerMs;
  EXPECT_EQ(wav.peak(0, start), 0) << "sound before the drop";
  // The drop is handled on the next tick, well within 50 ms.
  const std::size_t heard = wav.firstSound(0);
  EXPECT_GE(heard, start);
  EXPECT_LT(heard, start + 50 * kFramesPerMs);

  const std::size_t end = s.silentFromMs > 0 ? static_cast<std::size_t>(s.silentFromMs) * kFramesPerMs : wav.frames();
  const int peak = wav.peak(start, end);
  EXPECT_GE(peak, s.minPeak);
  EXPECT_LT(peak, kFullScale);
  EXPECT_GT(wav.rmsDb(start, std::min(end, start + 400 * kFramesPerMs)), -30.0);
  if (s.silentFromMs > 0) {
    EXPECT_EQ(wav.peak(end, wav.frames()), 0) << "sound after it should have ended";
  }
}

// The egg file peaks at -8 dBFS (13043) and the rocket's too.
INSTANTIATE_TEST_SUITE_P(Sessions, AudioOut,
                         ::testing::Values(KnownSound{"RocketLiftOff",
                                                      "wait 500\ndrag 285 270 80 150\nwait 1500\nkey Escape\n", 2000,
                                                      500, 0, 11000},
                                           KnownSound{"EggAtTheSecondDrop",
                                                      "wait 500\ndrag 145 270 539 119\nwait 100\ndrag 215 270 539 119\n"
                                                      "wait 900\nkey Escape\n",
                                                      1500, 600, 1150, 11000}),
                         [](const auto &info) { return std::string(info.param.name); });

// Two parents in the cage, a hatching, a rocket flight and chatter all at
// once: the sum stays below full scale.
TEST(AudioOutMix, BusyFieldNeverReachesFullScale) {
  GameRun run;
  const char *script =
      "ticks 60\n"
      "drag 145 270 539 119\n"
      "ticks 2\n"
      "drag 215 270 539 119\n"
      "ticks 35\n"
      "state\n"
      "drag 285 270 80 150\n"
      "ticks 30\n"
      "state\n"
      "key Escape\n";
  ASSERT_EQ(run.play(script, "--clock 1000 --audio-out out.wav"), 0) << run.errors;
  const auto states = stateLines(run.out);
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(creatureCount(states[0]), 7) << "the egg hatched";
  EXPECT_EQ(creatureCount(states[1]), 6) << "the rocket took one away";

  const Wav wav = run.wav("out.wav");
  ASSERT_TRUE(wav.valid);
  const long endMs = number(states[1], "time");
  ASSERT_GT(endMs, 1000);
  EXPECT_EQ(wav.frames(), static_cast<std::size_t>(endMs - 1000) * kFramesPerMs);
  const int peak = wav.peak(0, wav.frames());
  EXPECT_GT(peak, kFullScale / 4);
  EXPECT_LT(peak, kFullScale);
}

TEST(AudioOutMix, NoSoundRunsSilentlyAndWritesNoAudio) {
  GameRun run;
  EXPECT_EQ(run.play("wait 500\ndrag 285 270 80 150\nwait 500\nstate\nkey Escape\n",
                     "--no-sound --clock 1000 --audio-out out.wav"),
            0)
      << run.errors;
  const auto states = stateLines(run.out);
  ASSERT_EQ(states.size(), 1u);
  EXPECT_EQ(creatureCount(states[0]), 5) << "the game ran the rocket without sound";
  EXPECT_FALSE(fs::exists(run.path("out.wav")));
}

}  // namespace
