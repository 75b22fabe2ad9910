// Cost of one tick with its frame as the population grows. Each case writes a
// game.dat of N creatures in a folder of its own and runs the game over the
// headless host: a few settling ticks, then K more. The sustained cases time
// ticks 300 to 600 instead, when the creatures have livened up and moved
// from where they were saved: the play players live in. The CPU time is taken as
// the game's tick count passes the settling ticks and again as it reaches the
// end, so start-up and shut-down (which read and write the population, and
// vary from run to run by more than K ticks cost at 10,000 creatures) stay
// out of the figure.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>

#include "tests/doubles/drawing_order.h"
#include "platform/host/headless/headless_host.h"
#include "platform/host/headless/script.h"
#include "app/game.h"
#include "shell/shell_state.h"
#include "tests/support/crowd_file.h"
#include "tests/support/shell_reset.h"

namespace {

constexpr int kSettlingTicks = 5;
constexpr int kSustainedFrom = 300;
constexpr int kSustainedTicks = 300;

double processSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// CPU seconds per tick over `measured` ticks after the first `settling`.
double secondsPerTick(const std::filesystem::path& folder, int creatures, int settling, int measured,
                      testing_support::CrowdLayout layout = testing_support::CrowdLayout::Spread) {
  testing_support::writeCrowd(folder / "game.dat", creatures, 12345, layout);
  headless::ScriptError error;
  auto script = headless::parseScript("ticks " + std::to_string(settling + measured) + "\n", error);
  if (!script) return 0;
  headless::HeadlessHost::Config config;
  config.clock = 1000;
  config.noSound = true;
  // The host asks for the count after every tick it waits for.
  std::uint32_t firstTick = 0, lastTick = 0;
  double firstAt = -1, lastAt = -1;
  const auto settled = static_cast<std::uint32_t>(settling), ended = static_cast<std::uint32_t>(settling + measured);
  {
    headless::HeadlessHost host(config, std::move(*script));
    host.setTickCounter([&] {
      if (firstAt < 0 && tickCount >= settled) firstAt = processSeconds(), firstTick = tickCount;
      if (lastAt < 0 && tickCount >= ended) lastAt = processSeconds(), lastTick = tickCount;
      return tickCount;
    });
    host::setCurrent(&host);
    runGameMainAgain("", 1);
    host::setCurrent(nullptr);
  }
  if (firstAt < 0 || lastAt < 0 || lastTick <= firstTick) return 0;
  return (lastAt - firstAt) / static_cast<double>(lastTick - firstTick);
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
  const int measured = std::clamp(200000 / creatures, 50, 400);
  Folder folder;
  double total = 0;
  for (auto _ : state) {
    const double perTick = secondsPerTick(folder.path(), creatures, kSettlingTicks, measured);
    if (perTick <= 0) state.SkipWithError("the game did not play its ticks");
    state.SetIterationTime(perTick);
    total += perTick;
  }
  state.counters["us_per_creature"] = 1e6 * total / static_cast<double>(state.iterations()) / creatures;
}
// The same with each blit copied as it is made, not queued and drawn front
// to back: what the frame would cost without hiding covered sprites.
void BM_TickWithFrameDrawnAtOnce(benchmark::State& state) {
  ddraw::allowDeferredBlits(false);
  BM_TickWithFrame(state);
  ddraw::allowDeferredBlits(true);
}

// Ticks 300 to 600 of a population laid out as the second argument says.
void BM_SustainedTick(benchmark::State& state) {
  const int creatures = static_cast<int>(state.range(0));
  const auto layout = static_cast<testing_support::CrowdLayout>(state.range(1));
  Folder folder;
  double total = 0;
  for (auto _ : state) {
    const double perTick = secondsPerTick(folder.path(), creatures, kSustainedFrom, kSustainedTicks, layout);
    if (perTick <= 0) state.SkipWithError("the game did not play its ticks");
    state.SetIterationTime(perTick);
    total += perTick;
  }
  state.counters["us_per_creature"] = 1e6 * total / static_cast<double>(state.iterations()) / creatures;
}

// Three whole runs per population, each timed by the game's own ticks.
void populations(benchmark::internal::Benchmark* benchmark, std::initializer_list<std::int64_t> sizes) {
  benchmark->ArgName("creatures");
  for (std::int64_t size : sizes) benchmark->Arg(size);
  benchmark->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_TickWithFrame)->Apply([](auto* b) { populations(b, {6, 100, 1000, 5000, 10000}); });
BENCHMARK(BM_TickWithFrameDrawnAtOnce)->Apply([](auto* b) { populations(b, {1000, 5000, 10000}); });
// Layouts: 0 spread along the ground lines, 1 stacked in piles, 2 at any height.
BENCHMARK(BM_SustainedTick)->Apply([](auto* b) {
  b->ArgNames({"creatures", "layout"});
  for (std::int64_t layout : {0, 1, 2}) {
    for (std::int64_t size : {1000, 5000, 10000}) b->Args({size, layout});
  }
  b->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
});

}  // namespace

BENCHMARK_MAIN();
