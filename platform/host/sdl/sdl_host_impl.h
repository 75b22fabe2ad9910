// The SDL host's class, shared by the files that implement it.
#pragma once

#include <SDL.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/desktop/frame_pacing.h"
#include "platform/host/desktop/hand_over_receiver.h"
#include "platform/host/desktop/modal_events.h"
#include "platform/host/host.h"
#include "platform/host/posix/folder_watch.h"
#include "platform/host/sdl/audio_device.h"
#include "platform/host/sdl/file_drop.h"
#include "platform/host/sdl/screen_presenter.h"

namespace host::desktop {
class ChooserModel;
}

namespace host::sdl {

class ChooserPreview;
class ChooserView;

class SdlHost final : public Host {
 public:
  SdlHost(AppIdentity app, bool startInDesktopWindow);
  ~SdlHost() override;

  HostFeatures features() const override { return {true, true, true, true}; }
  std::uint32_t ticks() override;
  bool pollEvent(Event& event) override;
  void waitEvent(std::uint32_t timeoutMs) override;

  bool openWindow(int width, int height, bool fullscreen) override;
  void closeWindow() override;
  int desktopWidth() override;
  int desktopHeight() override;
  void showSystemPointer(bool visible) override;

  void setScreen(const ScreenSource& source) override;
  void screenChanged() override;
  void presentNow() override;
  void setSurfaceLossHandler(std::function<void()> handler) override;
  PixelLayout preferredLayout() override;

  bool openAudio(AudioSource* source, int& sampleRate) override;
  void closeAudio() override;
  void resumeAudio() override;

  bool displayFailed() override;

  void messageBox(const std::string& caption, const std::string& text, bool errorIcon) override;
  std::optional<std::string> fileDialog(const DialogRequest& request) override;
  bool askYesNo(const std::string& caption, const std::string& text) override;

  void receiveHandedFiles() override;
  bool handFilesOver(const std::vector<std::string>& files, std::vector<std::string>& refused) override;

 private:
  // Window housekeeping (repaints, lost textures) is done here; returns the
  // game's event, if the SDL event makes one.
  std::optional<Event> handle(const SDL_Event& event);
  // Turns a quit signal or a lost display into the game's close, once;
  // true when it queued one.
  bool noteQuitRequest();
  // Queues the files of the requests waiting in the inbox (sdl_host_hand_over.cpp).
  void noteHandedFiles();
  // Keeps leftDown_ and rightDown_ as the game was told.
  void noteButtons(const Event& event);
  void showNow();
  void showIfDue();

  // How the window shows the picture: as the game asked (full screen, or
  // its own borderless window), or as a normal desktop window. The game's
  // mode is the same either way.
  void togglePresentation();
  bool createWindow();

  // Dialog support (sdl_host_dialogs.cpp).
  // False once the game must end: the dialog is then given up.
  bool pumpWhileModal();
  void noteModalEvent(const SDL_Event& event);
  void finishModal();
  // The game window's X11 id for dialogs to sit on; 0 when there is none.
  unsigned long parentWindowId();
  bool builtInQuestion(const std::string& caption, const std::string& text);
  SDL_Window* boxParent();
  std::optional<std::string> builtInChooser(const DialogRequest& request, const std::string& startFolder);
  // Runs one folder's chooser until the player accepts, cancels or opens a folder.
  void runChooser(const ChooserView& view, desktop::ChooserModel& model, const std::filesystem::path& folder,
                  ChooserPreview& preview);

  const AppIdentity app_;
  SDL_Window* window_ = nullptr;
  ScreenPresenter presenter_;
  AudioDevice audio_;
  FileDrop fileDrop_;
  std::function<void()> surfaceLossHandler_;
  std::deque<Event> pending_;
  int width_;
  int height_;
  // Size of the last screen the game attached (0 before any).
  int pictureWidth_ = 0;
  int pictureHeight_ = 0;
  desktop::FramePacing pacing_;
  bool closeDelivered_ = false;
  bool askedFullscreen_ = false;
  bool inDesktopWindow_ = false;
  bool quitQueued_ = false;
  bool windowFailed_ = false;
  // What a modal dialog swallowed and the game must still learn afterwards.
  desktop::ModalEvents modal_;
  // Buttons the game was told are down; a release it missed while a dialog
  // was open is told afterwards.
  bool leftDown_ = false;
  bool rightDown_ = false;
  // The folder of the last file chosen in this run.
  std::string lastDialogFolder_;
  // Where other copies hand files over, once this copy receives them.
  desktop::HandOverReceiver<posix::FolderWatch> handOver_;
};

}  // namespace host::sdl
