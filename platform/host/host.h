// The Host: the only way the stand-in reaches the real OS. OS events in, the
// visible frame out, audio out, a millisecond clock, message boxes and file
// dialogs. Implementations: SDL2 (platform/host/sdl/, a Linux desktop), Win32
// (platform/host/win32/, Windows on its own API), the web page
// (platform/host/web/, Emscripten) and headless (platform/host/headless/:
// tests, scripted runs, benchmarks); the quiet host (quiet_host.h) draws
// off-screen for the tools. The
// host knows nothing of the game: a desktop host gets the program's name,
// window title and picture size from app/ (AppIdentity).
//
// Presentation contract: who calls what when a frame is shown.
//   1. The game draws into DirectDraw surfaces (display/ over platform/ddraw/).
//      Pixels live in the stand-in's memory; the host never draws them.
//   2. Whenever the primary surface gets (or loses) its memory, the stand-in
//      calls setScreen with where the pixels are. The pointer stays valid
//      until the next setScreen; a null pointer detaches the screen.
//   3. Every drawing operation that changes the primary calls screenChanged:
//      "show this when you next can". The host shows it at most once per
//      display refresh, from inside pollEvent or waitEvent, so a windowed
//      game's frame appears when it next looks for input. Before reading
//      the pixels the host calls the source's finish(): drawing may wait
//      until then.
//   4. A finished full-screen frame (Flip, or the copy of the whole back
//      buffer to the primary) calls presentNow: the host shows it at once.
//   5. When the host takes the surfaces' memory away (a lost device), it calls
//      the handler given to setSurfaceLossHandler: the stand-in marks every
//      surface lost and detaches the screen (setScreen with null). The game
//      sees DDERR_SURFACELOST and restores its surfaces; the restored primary
//      is published again through setScreen.
//   6. Modal calls (messageBox, fileDialog) keep showing the last picture.
// Showing means: convert the pixels from the PixelLayout the host asked for
// (preferredLayout) and scale them onto the window; the game's picture size
// is whatever the last setScreen said.
#pragma once

#include <cstdint>
#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/file_formats/rgba_image.h"

namespace host {

enum class EventType {
  MouseMove,
  ButtonDown,
  ButtonUp,
  KeyDown,
  KeyUp,
  Activate,  // active = false when the window loses activation
  Close,     // the window's close button
  // Files arrived: dropped on the window, or handed over by another copy of
  // the program (which has no point).
  FilesDropped,
};

enum class MouseButton { Left, Right };

struct Event {
  EventType type = EventType::MouseMove;
  int x = 0;  // mouse position in game pixels (640 x 480), for mouse events and drops
  int y = 0;
  MouseButton button = MouseButton::Left;
  int key = 0;  // virtual-key code, for key events
  bool active = true;
  std::vector<std::string> files = {};  // UTF-8 paths, for FilesDropped
  bool atPoint = false;            // FilesDropped: x and y say where they fell
};

enum class PixelLayout { Rgb565, Rgb555 };

// What the screen shows: the primary surface's pixels. The pointer stays
// valid until the next setScreen call (null detaches it).
struct ScreenSource {
  const std::uint16_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitchBytes = 0;
  PixelLayout layout = PixelLayout::Rgb565;
  // Draws what the stand-in still holds back for these pixels (blits queued
  // to be drawn front to back). A host calls finish() before it reads them.
  void (*finishDrawing)() = nullptr;
  void finish() const {
    if (finishDrawing != nullptr) finishDrawing();
  }
};

// Interleaved signed 16-bit stereo at the rate openAudio reported. Called on
// the host's audio thread (SDL) or from the host's clock (headless).
class AudioSource {
 public:
  virtual ~AudioSource() = default;
  virtual void mix(std::int16_t* stereoFrames, int frameCount) = 0;
  // True while mix() would give silence until something starts playing; the
  // host may then stop pulling until Host::resumeAudio. Game thread only.
  virtual bool idle() { return false; }
};

enum class DialogKind { Open, Save };

struct DialogRequest {
  DialogKind kind = DialogKind::Open;
  std::string title;          // "Save egg"
  std::string suggestedName;  // the name a save dialog offers first
  std::string filterName;     // "EGG files"
  std::string filterPattern;  // "*.egg"
  // The longest answer the caller can take, without its terminating NUL.
  std::size_t maxNameLength = std::numeric_limits<std::size_t>::max();
  // An open dialog that can show the selected file's picture asks here;
  // nothing for a file with no picture. Called on the game's thread.
  std::function<std::optional<file_formats::RgbaImage>(const std::string& path)> preview;
};

// What a program tells its desktop host about itself when it creates it. The
// host knows nothing of the game: every name and size it shows comes from here.
struct AppIdentity {
  std::string name;         // stderr prefix, the desktop's window class, the per-user folder
  std::string desktopId;     // the reverse-DNS application id of the menu entry and icons
  std::string windowTitle;
  int pictureWidth = 0;     // the picture shown before the game attaches its screen
  int pictureHeight = 0;
  // The game's name as the taskbar and the window list show it; the window
  // itself keeps windowTitle, the title the game gave it.
  std::string displayName;
};

// What a host may lack. A caller that needs one asks first and tells the
// player when it is missing, so that nothing silently does nothing.
struct HostFeatures {
  bool desktopWindow = false;  // --window and Alt+Enter: a normal, resizable desktop window
  bool windowScale = false;    // WUZZLES_SCALE enlarges the game's own window
  bool fileDialogs = false;    // fileDialog lets the player choose a file
  bool questions = false;      // askYesNo asks (else it shows the text and answers no)
};

class Host {
 public:
  virtual ~Host() = default;

  virtual HostFeatures features() const { return {}; }

  // Millisecond clock; wraps like a 32-bit counter.
  virtual std::uint32_t ticks() = 0;

  // Takes one pending OS event without waiting. Shows the screen first when
  // it changed since it was last shown.
  virtual bool pollEvent(Event& event) = 0;
  // Blocks until an event is pending or timeoutMs has passed
  // (kWaitForever: no timeout). The headless host advances its virtual clock
  // to the next scripted input or to the end of the wait.
  static constexpr std::uint32_t kWaitForever = 0xFFFFFFFFu;
  virtual void waitEvent(std::uint32_t timeoutMs) = 0;

  // The window: opened when the game's window is shown, closed when it is
  // destroyed. fullscreen: the desktop-sized window scaling the picture.
  // False (with the reason told to the user) when no window could be made.
  virtual bool openWindow(int width, int height, bool fullscreen) = 0;
  virtual void closeWindow() = 0;
  virtual int desktopWidth() = 0;
  virtual int desktopHeight() = 0;
  virtual void showSystemPointer(bool visible) = 0;

  // Screen: the primary surface. screenChanged marks it for showing (at most
  // once per display refresh); presentNow shows it at once.
  virtual void setScreen(const ScreenSource& source) = 0;
  virtual void screenChanged() = 0;
  virtual void presentNow() = 0;
  // Called when the host takes every surface's memory away (the headless
  // script's lose-surfaces; SDL when the renderer resets its textures).
  virtual void setSurfaceLossHandler(std::function<void()> handler) = 0;
  // The pixel layout the display should create its surfaces in.
  virtual PixelLayout preferredLayout() = 0;

  // Audio: false when there is no device. sampleRate reports the output rate.
  virtual bool openAudio(AudioSource* source, int& sampleRate) = 0;
  virtual void closeAudio() = 0;
  // Something started playing: output stopped for idleness runs again now.
  virtual void resumeAudio() {}

  // True once the display failed the game (the window could not be made, or
  // the display went away): the program must end with a failure status.
  virtual bool displayFailed() { return false; }

  // Called from inside the host's event handling when the user's session ends
  // (log off, shut down) and the system will end the process as soon as the
  // host returns: the handler must do what a clean quit does. The host
  // queues a close for the game first. Hosts whose system asks politely (a
  // signal on Linux) just queue the close and never call it.
  virtual void setSessionEndHandler(std::function<void()> /*handler*/) {}

  // One copy of the program plays in a folder at a time. The copy that holds
  // it calls receiveHandedFiles: from then on, files another copy hands over
  // (those already waiting first) arrive as FilesDropped events without a
  // point. A copy that found the folder held calls handFilesOver: false when
  // nothing could be handed over; refused gets the files that could not be.
  // A host with no such channel hands nothing over.
  virtual void receiveHandedFiles() {}
  virtual bool handFilesOver(const std::vector<std::string>& files, std::vector<std::string>& refused) {
    refused = files;
    return false;
  }

  // Modal message box (the headless host prints it on stderr and carries on).
  virtual void messageBox(const std::string& caption, const std::string& text, bool errorIcon) = 0;
  // Modal question; true for yes. A host that cannot ask shows the text and
  // answers no, which keeps things as they are.
  virtual bool askYesNo(const std::string& caption, const std::string& text) {
    messageBox(caption, text, false);
    return false;
  }
  // Modal file dialog; nullopt when cancelled. While it is open no game
  // frame runs, but the host keeps the window alive.
  virtual std::optional<std::string> fileDialog(const DialogRequest& request) = 0;
};

// The process's host, set by the program's entry point before the game starts.
Host& current();
Host* currentOrNull();
void setCurrent(Host* host);

}  // namespace host
