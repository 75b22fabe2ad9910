// A host with no window, clock, sound or input, so that the software
// DirectDraw and GDI can draw off-screen inside a tool: the data generator,
// the egg thumbnailer.
#pragma once

#include "platform/host/host.h"

namespace host {

class QuietHost : public Host {
 public:
  std::uint32_t ticks() override { return 0; }
  bool pollEvent(Event&) override { return false; }
  void waitEvent(std::uint32_t) override {}
  bool openWindow(int, int, bool) override { return true; }
  void closeWindow() override {}
  int desktopWidth() override { return 640; }
  int desktopHeight() override { return 480; }
  void showSystemPointer(bool) override {}
  void setScreen(const ScreenSource&) override {}
  void screenChanged() override {}
  void presentNow() override {}
  void setSurfaceLossHandler(std::function<void()>) override {}
  PixelLayout preferredLayout() override { return PixelLayout::Rgb565; }
  bool openAudio(AudioSource*, int&) override { return false; }
  void closeAudio() override {}
  void messageBox(const std::string&, const std::string&, bool) override {}
  std::optional<std::string> fileDialog(const DialogRequest&) override { return std::nullopt; }
};

}  // namespace host
