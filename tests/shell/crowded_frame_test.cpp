// A crowded field, the shape the front-to-back drawing serves: every frame
// the game shows must be the one drawing each blit at once gives, in the
// window and full screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "app/game.h"
#include "display/display.h"
#include "tests/doubles/drawing_order.h"
#include "platform/win32/windows.h"
#include "tests/support/crowd_file.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/shell_reset.h"
#include "timed_host.h"

namespace {

namespace fs = std::filesystem;

// Shows the screen as a desktop host does (at once when presented, else
// when the game next looks for input after changing it), keeping a
// fingerprint of each picture shown.
class FrameKeeper : public shell_test::TimedHost {
 public:
  std::vector<std::uint64_t> frames;
  bool pollEvent(host::Event& event) override {
    showIfChanged();
    return TimedHost::pollEvent(event);
  }
  void waitEvent(std::uint32_t timeoutMs) override {
    showIfChanged();
    TimedHost::waitEvent(timeoutMs);
  }
  void presentNow() override {
    TimedHost::presentNow();
    show();
  }

 private:
  void showIfChanged() {
    if (screenChanges != shownChanges_) show();
  }
  void show() {
    shownChanges_ = screenChanges;
    if (screen.pixels == nullptr) return;
    screen.finish();
    // FNV-1a over every visible byte: any pixel that differs shows.
    std::uint64_t hash = 14695981039346656037ull;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(screen.pixels);
    for (int y = 0; y < screen.height; ++y) {
      const std::uint8_t* row = bytes + static_cast<std::ptrdiff_t>(y) * screen.pitchBytes;
      for (int x = 0; x < screen.width * 2; ++x) hash = (hash ^ row[x]) * 1099511628211ull;
    }
    frames.push_back(hash);
  }
  int shownChanges_ = 0;
};

class CrowdedFrame : public ::testing::TestWithParam<std::tuple<const char*, ddraw::DrawingOrder>> {
 protected:
  void SetUp() override { fs::create_directory_symlink(fs::path(WZ_SOURCE_DIR) / "dat", scratch_ / "dat"); }
  void TearDown() override {
    releaseDisplay();
    ddraw::allowDeferredBlits(true);
    ddraw::chooseDrawingOrder(ddraw::DrawingOrder::Chosen);
  }

  // The frames of one second of play over the same crowd.
  std::vector<std::uint64_t> play(bool deferred) {
    testing_support::writeCrowd(scratch_ / "game.dat", 600);
    ddraw::allowDeferredBlits(deferred);
    ddraw::chooseDrawingOrder(std::get<1>(GetParam()));
    FrameKeeper host;
    host.at(1000, shell_test::TimedHost::closeEvent());
    host::setCurrent(&host);
    EXPECT_EQ(runGameMainAgain(std::get<0>(GetParam()), win32::SW_SHOW), 0);
    host::setCurrent(nullptr);
    releaseDisplay();
    return host.frames;
  }

  testing_support::ScratchWorkingFolder scratch_{"crowd"};
};

TEST_P(CrowdedFrame, ShowsWhatDrawingEachBlitAtOnceShows) {
  const auto atOnce = play(false);
  const auto deferred = play(true);
  ASSERT_GE(atOnce.size(), 20u);
  ASSERT_EQ(deferred.size(), atOnce.size());
  for (std::size_t frame = 0; frame < atOnce.size(); ++frame) {
    ASSERT_EQ(deferred[frame], atOnce[frame]) << "frame " << frame;
  }
  // The crowd moves: the frames compared are not one picture over and over.
  EXPECT_NE(atOnce.front(), atOnce.back());
}

INSTANTIATE_TEST_SUITE_P(
    Modes, CrowdedFrame,
    ::testing::Combine(::testing::Values("-F", ""),
                       ::testing::Values(ddraw::DrawingOrder::FrontToBack, ddraw::DrawingOrder::Chosen)),
    [](const ::testing::TestParamInfo<CrowdedFrame::ParamType>& info) {
      return std::string(std::get<0>(info.param)[0] == '\0' ? "FullScreen" : "Window") +
             (std::get<1>(info.param) == ddraw::DrawingOrder::Chosen ? "OrderChosen" : "FrontToBack");
    });

}  // namespace
