// A minimal in-memory Host for unit tests: a settable clock, a queue of
// events, the screen and audio source kept for inspection, message boxes and
// dialog answers recorded. Install it with FakeHostScope.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/host.h"

namespace testing_support {

class FakeHost : public host::Host {
 public:
  struct MessageBoxRecord {
    std::string caption;
    std::string text;
    bool errorIcon = false;
  };

  std::uint32_t clock = 0;
  std::deque<host::Event> events;
  std::vector<MessageBoxRecord> messageBoxes;
  std::deque<std::optional<std::string>> dialogAnswers;
  host::HostFeatures hostFeatures{true, true, true, true};
  std::vector<host::DialogRequest> dialogRequests;
  host::ScreenSource screen;
  int screenChanges = 0;
  int presents = 0;
  bool windowOpen = false;
  // False: the desktop cannot make a window.
  bool windowPossible = true;
  bool fullscreen = false;
  bool pointerVisible = true;
  bool audioAvailable = true;
  host::AudioSource* audio = nullptr;
  int audioRate = 48000;
  host::PixelLayout layout = host::PixelLayout::Rgb565;
  std::function<void()> surfaceLossHandler;
  // Each wait advances the clock by the wait (capped by this, when set).
  std::uint32_t maxWaitStep = 0xFFFFFFFFu;
  int waits = 0;

  std::uint32_t ticks() override { return clock; }

  bool pollEvent(host::Event& event) override {
    if (events.empty()) return false;
    event = events.front();
    events.pop_front();
    return true;
  }

  void waitEvent(std::uint32_t timeoutMs) override {
    ++waits;
    if (!events.empty()) return;
    std::uint32_t step = timeoutMs == kWaitForever ? maxWaitStep : timeoutMs;
    if (step > maxWaitStep) step = maxWaitStep;
    if (step == kWaitForever) step = 1000;
    mixAudio(step);
    clock += step;
  }

  bool openWindow(int, int, bool isFullscreen) override {
    if (!windowPossible) return false;
    windowOpen = true;
    fullscreen = isFullscreen;
    return true;
  }
  void closeWindow() override { windowOpen = false; }
  int desktopWidth() override { return 1280; }
  int desktopHeight() override { return 1024; }
  void showSystemPointer(bool visible) override { pointerVisible = visible; }

  void setScreen(const host::ScreenSource& source) override { screen = source; }
  void screenChanged() override { ++screenChanges; }
  void presentNow() override { ++presents; }
  void setSurfaceLossHandler(std::function<void()> handler) override { surfaceLossHandler = std::move(handler); }
  host::PixelLayout preferredLayout() override { return layout; }

  bool openAudio(host::AudioSource* source, int& sampleRate) override {
    if (!audioAvailable) return false;
    audio = source;
    sampleRate = audioRate;
    return true;
  }
  void closeAudio() override { audio = nullptr; }

  host::HostFeatures features() const override { return hostFeatures; }
  void messageBox(const std::string& caption, const std::string& text, bool errorIcon) override {
    messageBoxes.push_back({caption, text, errorIcon});
  }

  std::optional<std::string> fileDialog(const host::DialogRequest& request) override {
    dialogRequests.push_back(request);
    if (dialogAnswers.empty()) return std::nullopt;
    auto answer = dialogAnswers.front();
    dialogAnswers.pop_front();
    return answer;
  }

  // Pulls the mixer for a stretch of time, as a real device would.
  std::vector<std::int16_t> mixAudio(std::uint32_t ms) {
    std::vector<std::int16_t> out;
    if (audio == nullptr || ms == 0) return out;
    int frames = static_cast<int>(static_cast<std::uint64_t>(audioRate) * ms / 1000);
    out.assign(static_cast<std::size_t>(frames) * 2, 0);
    audio->mix(out.data(), frames);
    return out;
  }

  void loseSurfaces() {
    if (surfaceLossHandler) surfaceLossHandler();
  }

  // Pixel of the screen source, 0 when there is none.
  std::uint16_t screenPixel(int x, int y) const {
    if (screen.pixels == nullptr) return 0;
    screen.finish();
    const auto* row = reinterpret_cast<const std::uint8_t*>(screen.pixels) + y * screen.pitchBytes;
    return reinterpret_cast<const std::uint16_t*>(row)[x];
  }
};

// Installs a FakeHost as the current host for the scope's life.
class FakeHostScope {
 public:
  FakeHostScope() { host::setCurrent(&fake); }
  ~FakeHostScope() { host::setCurrent(nullptr); }
  FakeHostScope(const FakeHostScope&) = delete;
  FakeHostScope& operator=(const FakeHostScope&) = delete;
  FakeHost fake;
};

}  // namespace testing_support
