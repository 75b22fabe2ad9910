// The Win32 host's class, shared by the files that implement it. Only files
// of this folder include it: it brings in the system's <windows.h>.
#pragma once

#include <windows.h>
// After <windows.h>, which it needs: HDROP and the drag calls.
#include <shellapi.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/desktop/frame_pacing.h"
#include "platform/host/desktop/hand_over_receiver.h"
#include "platform/host/desktop/modal_events.h"
#include "platform/host/desktop/window_plan.h"
#include "platform/host/host.h"
#include "platform/host/win32/folder_watch.h"
#include "platform/host/win32/wave_out.h"

namespace host::windows {

class Win32Host final : public Host {
 public:
  Win32Host(HINSTANCE instance, AppIdentity app, bool startInDesktopWindow);
  ~Win32Host() override;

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
  void setSessionEndHandler(std::function<void()> handler) override { sessionEndHandler_ = std::move(handler); }
  PixelLayout preferredLayout() override;

  bool displayFailed() override { return windowFailed_; }

  bool openAudio(AudioSource* source, int& sampleRate) override;
  void closeAudio() override;

  void messageBox(const std::string& caption, const std::string& text, bool errorIcon) override;
  bool askYesNo(const std::string& caption, const std::string& text) override;
  std::optional<std::string> fileDialog(const DialogRequest& request) override;

  void receiveHandedFiles() override;
  bool handFilesOver(const std::vector<std::string>& files, std::vector<std::string>& refused) override;

  static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  LRESULT handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void queue(const Event& event);
  void pumpMessages();
  // Queues the files of the requests waiting in the inbox (win32_host_hand_over.cpp).
  void noteHandedFiles();
  void mouseEvent(EventType type, MouseButton button, LPARAM lParam);
  // WM_DROPFILES: the files and point for the game; the drop is finished here.
  void filesDropped(HDROP drop);
  // Where the picture lies in the window's client area (letterboxed).
  RECT pictureRect() const;
  void paint(HDC dc);
  void showNow();
  void showIfDue();
  // The window the game asked for, or the player's desktop window.
  desktop::WindowPlan plan();
  // Alt+Enter: the same window, restyled in place.
  void togglePresentation();
  void applyPlan(const desktop::WindowPlan& plan);
  // WM_DPICHANGED (per-monitor aware): the window moved to a monitor of
  // another scale, or the scale changed.
  void scaleChanged(const RECT& suggested);

  // Modal loops (message and file dialogs) dispatch to our window too; the
  // game hears only the close and the last activation once they end.
  void beginModal();
  void endModal();
  // WM_ENDSESSION: the game quits before the system ends the process.
  void endSession();

  HINSTANCE instance_;
  AppIdentity app_;
  HWND window_ = nullptr;
  WaveOut audio_;
  std::deque<Event> pending_;
  ScreenSource screen_;
  int width_;  // the picture's size in game pixels
  int height_;
  bool fullscreen_ = false;
  bool inDesktopWindow_ = false;
  bool pointerVisible_ = true;
  desktop::FramePacing pacing_;
  bool closeDelivered_ = false;
  bool windowFailed_ = false;
  bool inModal_ = false;
  desktop::ModalEvents modal_;
  std::function<void()> sessionEndHandler_;
  // Where other copies hand files over, once this copy receives them.
  desktop::HandOverReceiver<FolderWatch> handOver_;
};

}  // namespace host::windows
