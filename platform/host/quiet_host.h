// A host with no window, clock, sound or input, so that the software
// DirectDraw and GDI can draw off-screen inside the generator.
#pragma once

#include "platform/host/host.h"

namespace datagen {

class QuietHost : public host::Host {
 public:
  std::uint32_t ticks() override { return 0; }
  bool pollEvent(host::Event&) override { return false; }
  void waitEvent(std::uint32_t) override {}
  bool openWindow(int, int, bool) override { return true; }
  void closeWindow() override {}
  int desktopWidth() override { return 640; }
  int desktopHeight() override { return 480; }
  void showSystemPointer(bool) override {}
  void setScreen(const host::ScreenSource&) override {}
  void screenChanged() override {}
  void presentNow() override {}
  void setSurfaceLossHandler(std::function<void()>) override {}
  host::PixelLayout preferredLayout() override { return host::PixelLayout::Rgb565; }
  bool openAudio(host::AudioSource*, int&) override { return false; }
  void closeAudio() override {}
  void messageBox(const std::string&, const std::string&, bool) override {}
  std::optional<std::string> fileDialog(const host::DialogRequest&) override { return std::nullopt; }
};

}  // namespace datagen
