// Cost of one tick with its frame as the population grows. Each case writes a
// game.dat of N creatures in a folder of its own, runs the game over the
// headless host for a few settling ticks and then for K more, and takes the
// difference of the two runs' CPU time over K: start-up and shut-down (which
// read and write the population) cancel out.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/host/headless/headless_host.h"
#include "platform/host/headless/script.h"
#include "playfield/world_state.h"
#include "app/game.h"
#include "shell/shell_state.h"

namespace {

constexpr int kSettlingTicks = 5;
constexpr int kGenomeBytes = 22;

double processSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// N creatures spread over the three ground lines, with random genomes.
void writePopulation(const std::filesystem::path& file, int creatures) {
  std::mt19937 random(12345);
  const int grounds[] = {GROUND_TOP, GROUND_MIDDLE, GROUND_BOTTOM};
  std::ofstream out(file);
  for (int i = 0; i < creatures; ++i) {
    char line[64];
    std::snprintf(line, sizeof line, "1\n%f %d\n", 30.0 + static_cast<double>(random() % 580), grounds[i % 3]);
    out << line;
    for (int b = 0; b < kGenomeBytes; ++b) out << std::hex << (random() & 0xff) << ' ';
    out << std::dec << '\n';
  }
  out << "0\n";
}

// CPU seconds of one whole run of the game playing `ticks` ticks.
double runGame(const std::filesystem::path& folder, int creatures, int ticks) {
  writePopulation(folder / "game.dat", creatures);
  headless::ScriptError error;
  auto script = headless::parseScript("ticks " + std::to_string(ticks) + "\n", error);
  if (!script) return 0;
  headless::HeadlessHost::Config config;
  config.clock = 1000;
  config.noSound = true;
  const double before = processSeconds();
  {
    headless::HeadlessHost host(config, std::move(*script));
    host.setTickCounter([] { return tickCount; });
    host::setCurrent(&host);
    gameMain(nullptr, "", 1);
    host::setCurrent(nullptr);
  }
  return processSeconds() - before;
}

class Folder {
 public:
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "wz-tick-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    std::filesystem::create_directory_symlink(std::filesystem::path(WZ_SOURCE_DIR) / "dat", path_ / "dat");
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~Folder() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

void BM_TickWithFrame(benchmark::State& state) {
  const int creatures = static_cast<int>(state.range(0));
  // Enough ticks to outweigh the noise of start-up, few enough to stay short.
  const int measured = std::clamp(200000 / creatures, 20, 400);
  Folder folder;
  double total = 0;
  for (auto _ : state) {
    const double settling = runGame(folder.path(), creatures, kSettlingTicks);
    const double full = runGame(folder.path(), creatures, kSettlingTicks + measured);
    const double perTick = std::max(0.0, full - settling) / measured;
    state.SetIterationTime(perTick);
    total += perTick;
  }
  state.counters["us_per_creature"] = 1e6 * total / static_cast<double>(state.iterations()) / creatures;
}
BENCHMARK(BM_TickWithFrame)
    ->ArgName("creatures")
    ->Arg(6)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(10000)
    ->UseManualTime()
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
