#include "platform/host/sdl/sdl_host.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/host/desktop/window_plan.h"
#include "platform/host/posix/quit_signals.h"
#include "platform/host/sdl/display_loss.h"
#include "platform/host/sdl/event_translation.h"
#include "platform/host/sdl/sdl_host_impl.h"
#include "platform/host/sdl/video_driver.h"
#include "platform/host/sdl/window_icon.h"

namespace host::sdl {

namespace {
// Alt+Enter, as desktop games have it; the game never sees these keys.
bool isPresentationToggle(const SDL_KeyboardEvent& key) {
  const bool enter = key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER;
  const Uint16 mod = key.keysym.mod;
  return enter && (mod & KMOD_ALT) != 0 && (mod & (KMOD_CTRL | KMOD_GUI)) == 0;
}

// Longest single wait, so a quit signal is seen even when nothing else
// would wake the game.
constexpr std::uint32_t kLongestWaitMs = 250;

void chooseOnScreenDrivers() {
  if (std::getenv("SDL_VIDEODRIVER") != nullptr) return;
  std::vector<std::string> available;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) available.emplace_back(SDL_GetVideoDriver(i));
  std::string drivers = onScreenDrivers(available);
  // An empty hint would let SDL try every driver, invisible ones included.
  if (drivers.empty()) drivers = "none";
  SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}
}  // namespace

std::unique_ptr<Host> createSdlHost(const AppIdentity& app, bool startInDesktopWindow) {
  // Lets the desktop match the window to its menu entry, named by the
  // application id.
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", app.desktopId.c_str(), 0);
  SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", app.desktopId.c_str(), 0);
  // A full-screen toy should not leave a blank desktop when it loses focus.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The window's own surface goes to the X server through shared memory;
  // SDL's default would put a GL renderer behind it, the cost it saves.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  chooseOnScreenDrivers();
  catchDisplayErrors();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "%s: %s\n", app.name.c_str(),
                 noDisplayReason(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"), SDL_GetError()).c_str());
    return nullptr;
  }
  posix::catchQuitSignals();
  return std::make_unique<SdlHost>(app, startInDesktopWindow);
}

SdlHost::SdlHost(AppIdentity app, bool startInDesktopWindow)
    : app_(std::move(app)), width_(app_.pictureWidth), height_(app_.pictureHeight),
      inDesktopWindow_(startInDesktopWindow) {}

SdlHost::~SdlHost() {
  audio_.close();
  closeWindow();
  // Taking the video down waits on the display, which would never answer.
  if (!displayLost()) SDL_Quit();
}

std::uint32_t SdlHost::ticks() { return SDL_GetTicks(); }

bool SdlHost::pollEvent(Event& event) {
  showIfDue();
  audio_.closeIfIdle(SDL_GetTicks());
  noteQuitRequest();
  if (pending_.empty()) noteHandedFiles();
  if (!pending_.empty()) {
    event = pending_.front();
    pending_.pop_front();
    noteButtons(event);
    return true;
  }
  SDL_Event raw;
  while (SDL_PollEvent(&raw) != 0) {
    if (std::optional<Event> translated = handle(raw)) {
      event = *translated;
      noteButtons(event);
      return true;
    }
  }
  return false;
}

void SdlHost::noteButtons(const Event& event) {
  if (event.type != EventType::ButtonDown && event.type != EventType::ButtonUp) return;
  bool& down = event.button == MouseButton::Left ? leftDown_ : rightDown_;
  down = event.type == EventType::ButtonDown;
}

void SdlHost::waitEvent(std::uint32_t timeoutMs) {
  const std::uint32_t start = SDL_GetTicks();
  while (pending_.empty()) {
    if (noteQuitRequest()) return;
    noteHandedFiles();
    if (!pending_.empty()) return;
    showIfDue();
    audio_.closeIfIdle(SDL_GetTicks());
    std::uint32_t elapsed = SDL_GetTicks() - start;
    bool forever = timeoutMs == kWaitForever;
    if (!forever && elapsed >= timeoutMs) {
      // Even a zero wait looks at the queue once.
      SDL_Event raw;
      if (SDL_PollEvent(&raw) != 0) {
        if (std::optional<Event> translated = handle(raw)) pending_.push_back(*translated);
      }
      return;
    }
    std::uint32_t wait = std::min(forever ? kWaitForever : timeoutMs - elapsed, kLongestWaitMs);
    wait = pacing_.limitWait(wait, SDL_GetTicks());
    // A waiting picture must not keep idle audio output running.
    if (std::optional<std::uint32_t> check = audio_.msUntilIdleCheck(SDL_GetTicks())) wait = std::min(wait, *check);
    SDL_Event raw;
    int got = SDL_WaitEventTimeout(&raw, static_cast<int>(wait));
    if (got != 0) {
      if (std::optional<Event> translated = handle(raw)) pending_.push_back(*translated);
    }
  }
}

bool SdlHost::noteQuitRequest() {
  if (!posix::quitSignalled() && !displayLost()) return false;
  // One close for the game, however many signals come.
  if (closeDelivered_ || quitQueued_) return false;
  quitQueued_ = true;
  Event close;
  close.type = EventType::Close;
  pending_.push_back(close);
  return true;
}

bool SdlHost::displayFailed() { return windowFailed_ || displayLost(); }

std::optional<Event> SdlHost::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      presenter_.dropTexture();
      if (surfaceLossHandler_) surfaceLossHandler_();
      pacing_.changed();
      return std::nullopt;
    case SDL_DROPBEGIN:
    case SDL_DROPFILE:
    case SDL_DROPTEXT:
    case SDL_DROPCOMPLETE:
      return fileDrop_.handle(event, window_, width_, height_);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (isPresentationToggle(event.key)) {
        if (event.type == SDL_KEYDOWN && event.key.repeat == 0) togglePresentation();
        return std::nullopt;
      }
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) presenter_.windowResized();
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED) presenter_.windowExposed();
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        pacing_.changed();
      }
      break;
    default: break;
  }
  SDL_Event inPicture = event;
  presenter_.toPicturePixels(inPicture);
  std::optional<Event> translated = translateEvent(inPicture, width_, height_);
  if (translated && translated->type == EventType::Close) {
    // The last window's close is followed by SDL_QUIT; the game hears one.
    if (closeDelivered_) return std::nullopt;
    closeDelivered_ = true;
  }
  return translated;
}

bool SdlHost::openWindow(int width, int height, bool fullscreen) {
  closeWindow();
  // A full-screen window covers the desktop, but the picture keeps the size
  // the game draws; mouse positions map onto that picture.
  if (fullscreen && pictureWidth_ > 0) {
    width_ = pictureWidth_;
    height_ = pictureHeight_;
  } else if (fullscreen) {
    width_ = app_.pictureWidth;
    height_ = app_.pictureHeight;
  } else {
    width_ = width > 0 ? width : app_.pictureWidth;
    height_ = height > 0 ? height : app_.pictureHeight;
  }
  closeDelivered_ = false;
  askedFullscreen_ = fullscreen;
  return createWindow();
}

// The window is made anew for each way of showing the picture: window
// managers (and X without one) honour the flags a window is created with
// far more reliably than changes to a mapped window.
bool SdlHost::createWindow() {
  presenter_.detach();
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  const desktop::WindowPlan plan = desktop::planWindow(askedFullscreen_, inDesktopWindow_, width_, height_,
                                                       desktopWidth(), desktopHeight(), std::getenv("WUZZLES_SCALE"));
  Uint32 flags = SDL_WINDOW_BORDERLESS;
  int x = 0, y = 0;
  const int w = plan.width, h = plan.height;
  if (plan.kind == desktop::WindowKind::Desktop) {
    flags = SDL_WINDOW_RESIZABLE;
    x = y = SDL_WINDOWPOS_CENTERED;
  } else if (plan.kind == desktop::WindowKind::FullScreen) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  }
  // A window the renderer will scale is made for GL at once; SDL would
  // otherwise remake it, under a new id, when the renderer comes.
  if (showsThroughRenderer(w, h, width_, height_, inDesktopWindow_)) flags |= SDL_WINDOW_OPENGL;
  window_ = SDL_CreateWindow(app_.windowTitle.c_str(), x, y, w, h, flags);
  // Without GL the renderer falls back to software in a plain window.
  if (window_ == nullptr && (flags & SDL_WINDOW_OPENGL) != 0) {
    window_ = SDL_CreateWindow(app_.windowTitle.c_str(), x, y, w, h, flags & ~SDL_WINDOW_OPENGL);
  }
  if (window_ == nullptr) {
    std::fprintf(stderr, "%s: cannot create the window: %s\n", app_.name.c_str(), SDL_GetError());
    windowFailed_ = true;
    return false;
  }
  watchDisplayLoss(window_, app_.name);
  setWindowIcon(window_);
  if (!presenter_.attach(window_, width_, height_, askedFullscreen_ || inDesktopWindow_, inDesktopWindow_)) {
    std::fprintf(stderr, "%s: cannot draw in the window: %s\n", app_.name.c_str(), SDL_GetError());
  }
  SDL_DisplayMode mode;
  if (SDL_GetWindowDisplayMode(window_, &mode) == 0) pacing_.setRefreshRate(mode.refresh_rate);
  pacing_.changed();
  showNow();
  return true;
}

void SdlHost::togglePresentation() {
  if (window_ == nullptr) return;
  inDesktopWindow_ = !inDesktopWindow_;
  createWindow();
}

void SdlHost::closeWindow() {
  if (displayLost()) {
    window_ = nullptr;
    return;
  }
  presenter_.detach();
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  window_ = nullptr;
}

int SdlHost::desktopWidth() {
  SDL_DisplayMode mode;
  return SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 ? mode.w : app_.pictureWidth;
}

int SdlHost::desktopHeight() {
  SDL_DisplayMode mode;
  return SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.h > 0 ? mode.h : app_.pictureHeight;
}

void SdlHost::showSystemPointer(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

void SdlHost::setScreen(const ScreenSource& source) {
  presenter_.setSource(source);
  if (source.pixels != nullptr && source.width > 0 && source.height > 0) {
    pictureWidth_ = source.width;
    pictureHeight_ = source.height;
    if (width_ != source.width || height_ != source.height) {
      width_ = source.width;
      height_ = source.height;
      presenter_.setLogicalSize(width_, height_);
    }
  }
  pacing_.changed();
}

void SdlHost::screenChanged() {
  pacing_.changed();
}

// Only a finished full-screen frame asks for this (a flip or the copy of the
// back buffer), so it is shown at once; windowed frames go through
// screenChanged and are shown when the game next looks for input.
void SdlHost::presentNow() {
  showNow();
}

void SdlHost::setSurfaceLossHandler(std::function<void()> handler) { surfaceLossHandler_ = std::move(handler); }

PixelLayout SdlHost::preferredLayout() { return PixelLayout::Rgb565; }

void SdlHost::showNow() {
  pacing_.shown(SDL_GetTicks());
  if (!presenter_.attached()) return;
  presenter_.drawPicture();
  presenter_.show();
}

void SdlHost::showIfDue() {
  if (pacing_.due(SDL_GetTicks())) showNow();
}

bool SdlHost::openAudio(AudioSource* source, int& sampleRate) { return audio_.open(source, sampleRate, app_.name); }

void SdlHost::closeAudio() { audio_.close(); }

void SdlHost::resumeAudio() { audio_.resume(); }

}  // namespace host::sdl
