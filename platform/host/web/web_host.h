// The host inside a web page: the canvas shows the picture, the page's
// pointer, keyboard, focus and visibility events come in, Web Audio plays the
// mixer, and message boxes and file dialogs are the page's own. The page's
// script (page/page.js) does the browser's side; this class is the game's
// side. The game's loop runs unchanged: waiting gives the browser its turn.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/host/host.h"

namespace host::web {

class WebHost final : public Host {
 public:
  explicit WebHost(const AppIdentity& identity);
  ~WebHost() override;

  // The page is the window: full screen is the page's (Alt+Enter, its
  // button), and there is no desktop window to scale.
  HostFeatures features() const override { return {false, false, true, true}; }

  std::uint32_t ticks() override;
  bool pollEvent(Event& event) override;
  void waitEvent(std::uint32_t timeoutMs) override;

  bool openWindow(int width, int height, bool fullscreen) override;
  void closeWindow() override;
  int desktopWidth() override { return pictureWidth_; }
  int desktopHeight() override { return pictureHeight_; }
  void showSystemPointer(bool visible) override;

  void setScreen(const ScreenSource& source) override;
  void screenChanged() override { changed_ = true; }
  void presentNow() override;
  void setSurfaceLossHandler(std::function<void()> handler) override { surfaceLoss_ = std::move(handler); }
  PixelLayout preferredLayout() override { return PixelLayout::Rgb565; }

  bool openAudio(AudioSource* source, int& sampleRate) override;
  void closeAudio() override;

  void messageBox(const std::string& caption, const std::string& text, bool errorIcon) override;
  bool askYesNo(const std::string& caption, const std::string& text) override;
  std::optional<std::string> fileDialog(const DialogRequest& request) override;

  // From the page's listeners.
  void push(const Event& event);
  // Fills the mixer's output for the page's audio callback.
  const std::int16_t* mix(int frameCount);

 private:
  void showIfChanged();
  void show();

  int pictureWidth_;
  int pictureHeight_;
  std::deque<Event> events_;
  ScreenSource screen_;
  bool changed_ = false;
  bool canvasHolds_ = false;  // false until a whole picture was uploaded
  std::vector<std::uint16_t> shown_;   // what the canvas holds, tightly packed
  std::vector<std::uint8_t> rgba_;     // upload buffer, as large as the picture
  std::function<void()> surfaceLoss_;
  AudioSource* audio_ = nullptr;
  std::vector<std::int16_t> mixed_;
  bool downloadArmed_ = false;
};

// The host the page's exported entry points reach; set while one exists.
WebHost* activeWebHost();

}  // namespace host::web
