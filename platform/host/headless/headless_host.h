// The headless host: a virtual clock, input from a script, screenshots as
// PNG and the mixed sound captured as WAV. No window, no device, no waiting
// in real time.
#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/headless/options.h"
#include "platform/host/headless/script.h"
#include "platform/host/headless/wav_writer.h"
#include "platform/host/host.h"

namespace headless {

class HeadlessHost : public host::Host {
 public:
  struct Config {
    std::uint32_t clock = 0;
    bool noSound = false;
    std::string audioOut;  // empty: the sound is mixed and dropped
    host::PixelLayout layout = host::PixelLayout::Rgb565;
  };
  static Config configFrom(const Options& options);

  static constexpr int kSampleRate = 48000;
  static constexpr int kDesktopWidth = 640;
  static constexpr int kDesktopHeight = 480;
  // After the close button, the game has this much idle virtual time to end.
  static constexpr std::uint64_t kCloseGraceMs = 10000;
  // What one tick is assumed to take when the game cannot tick at all.
  static constexpr std::uint64_t kTickMs = 34;

  HeadlessHost(Config config, Script script);
  ~HeadlessHost() override;
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;

  // What `state` prints (one JSON line).
  void setStateReporter(std::function<std::string()> reporter) { stateReporter_ = std::move(reporter); }
  // The game's tick count, for `ticks N`.
  void setTickCounter(std::function<std::uint32_t()> counter) { tickCounter_ = std::move(counter); }
  void setOutput(std::FILE* out, std::FILE* err) {
    out_ = out;
    err_ = err;
  }
  // Called when the game keeps running long after the close button; the
  // default reports it and ends the process with status 2.
  void setGiveUpHandler(std::function<void()> handler) { giveUp_ = std::move(handler); }
  // Asked at every poll and wait; once true, the game hears the close, as
  // from its window, and the rest of the script is dropped. Safe for a flag
  // another thread or a signal sets.
  void setCloseRequest(std::function<bool()> requested) { closeRequested_ = std::move(requested); }

  std::uint64_t virtualTime() const { return clock_; }
  bool closeSent() const { return closeSent_; }
  bool windowOpen() const { return windowOpen_; }
  bool pointerVisible() const { return pointerVisible_; }
  std::uint64_t framesMixed() const { return framesMixed_; }

  std::uint32_t ticks() override { return static_cast<std::uint32_t>(clock_); }
  bool pollEvent(host::Event& event) override;
  void waitEvent(std::uint32_t timeoutMs) override;
  bool openWindow(int width, int height, bool fullscreen) override;
  void closeWindow() override { windowOpen_ = false; }
  int desktopWidth() override { return kDesktopWidth; }
  int desktopHeight() override { return kDesktopHeight; }
  void showSystemPointer(bool visible) override { pointerVisible_ = visible; }
  void setScreen(const host::ScreenSource& source) override;
  void screenChanged() override {}
  void presentNow() override {}
  void setSurfaceLossHandler(std::function<void()> handler) override { surfaceLoss_ = std::move(handler); }
  host::PixelLayout preferredLayout() override { return config_.layout; }
  bool openAudio(host::AudioSource* source, int& sampleRate) override;
  void closeAudio() override;
  void messageBox(const std::string& caption, const std::string& text, bool errorIcon) override;
  // Dialogs and questions are answered by the script; there is no window.
  host::HostFeatures features() const override { return {false, false, true, true}; }
  std::optional<std::string> fileDialog(const host::DialogRequest& request) override;
  // Answered from the script's confirm commands; no when none is left.
  bool askYesNo(const std::string& caption, const std::string& text) override;

 private:
  enum class Block { None, Wait, Ticks };

  void runScript();
  void queueInput(const Command& command);
  void runImmediate(const Command& command);
  void push(host::EventType type, int x = 0, int y = 0,
            host::MouseButton button = host::MouseButton::Left);
  bool ticksDone();
  std::uint32_t ticksRemaining();
  void advanceTo(std::uint64_t time);
  void mixUntilNow();
  void idleAfterClose(std::uint32_t timeoutMs);
  void takeCloseRequest();

  Config config_;
  Script script_;
  std::size_t next_ = 0;
  Block block_ = Block::None;
  std::uint64_t waitUntil_ = 0;
  std::uint32_t ticksStart_ = 0;
  std::uint32_t ticksWanted_ = 0;

  std::uint64_t clock_ = 0;
  std::deque<host::Event> events_;
  std::deque<std::optional<std::string>> dialogAnswers_;
  std::deque<bool> questionAnswers_;
  bool closeSent_ = false;
  std::uint64_t closeTime_ = 0;
  std::uint64_t idleWaitsAfterClose_ = 0;
  std::uint64_t emptyPolls_ = 0;

  bool windowOpen_ = false;
  bool pointerVisible_ = true;
  host::ScreenSource screen_;
  // What the screen last showed, kept when the primary is detached (lost or
  // released), so a screenshot then still has a picture.
  std::vector<std::uint8_t> lastShownRgb_;
  int lastShownWidth_ = 0;
  int lastShownHeight_ = 0;
  std::function<void()> surfaceLoss_;

  host::AudioSource* audio_ = nullptr;
  std::uint64_t audioStart_ = 0;
  std::uint64_t framesMixed_ = 0;
  WavWriter wav_;

  std::function<std::string()> stateReporter_;
  std::function<std::uint32_t()> tickCounter_;
  std::function<void()> giveUp_;
  std::function<bool()> closeRequested_;
  std::FILE* out_ = stdout;
  std::FILE* err_ = stderr;
};

}  // namespace headless
