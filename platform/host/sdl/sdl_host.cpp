#include "platform/host/sdl/sdl_host.h"

#include <algorithm>
#include <cstdio>

#include "platform/host/desktop/window_scale.h"
#include "platform/host/sdl/event_translation.h"
#include "platform/host/sdl/sdl_host_impl.h"

namespace host::sdl {

std::unique_ptr<Host> createSdlHost(const AppIdentity& app) {
  // Lets the desktop match the window to the program's .desktop file.
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", app.name.c_str(), 0);
  // A full-screen toy should not leave a blank desktop when it loses focus.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "%s: cannot open the display: %s\n", app.name.c_str(), SDL_GetError());
    return nullptr;
  }
  return std::make_unique<SdlHost>(app);
}

SdlHost::SdlHost(AppIdentity app)
    : app_(std::move(app)), width_(app_.pictureWidth), height_(app_.pictureHeight) {}

SdlHost::~SdlHost() {
  audio_.close();
  closeWindow();
  SDL_Quit();
}

std::uint32_t SdlHost::ticks() { return SDL_GetTicks(); }

bool SdlHost::pollEvent(Event& event) {
  showIfDue();
  audio_.closeIfIdle(SDL_GetTicks());
  if (!pending_.empty()) {
    event = pending_.front();
    pending_.pop_front();
    return true;
  }
  SDL_Event raw;
  while (SDL_PollEvent(&raw) != 0) {
    if (std::optional<Event> translated = handle(raw)) {
      event = *translated;
      return true;
    }
  }
  return false;
}

void SdlHost::waitEvent(std::uint32_t timeoutMs) {
  const std::uint32_t start = SDL_GetTicks();
  while (pending_.empty()) {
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
    std::uint32_t wait = forever ? kWaitForever : timeoutMs - elapsed;
    if (screenDirty_) wait = std::min(wait, msUntilShowDue());
    // A waiting picture must not keep idle audio output running.
    if (std::optional<std::uint32_t> check = audio_.msUntilIdleCheck(SDL_GetTicks())) wait = std::min(wait, *check);
    SDL_Event raw;
    int got = wait == kWaitForever ? SDL_WaitEvent(&raw) : SDL_WaitEventTimeout(&raw, static_cast<int>(std::min<std::uint32_t>(wait, 0x7FFFFFFF)));
    if (got != 0) {
      if (std::optional<Event> translated = handle(raw)) pending_.push_back(*translated);
    }
  }
}

std::optional<Event> SdlHost::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      presenter_.dropTexture();
      if (surfaceLossHandler_) surfaceLossHandler_();
      screenDirty_ = true;
      return std::nullopt;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        screenDirty_ = true;
      }
      break;
    default: break;
  }
  std::optional<Event> translated = translateEvent(event, width_, height_);
  if (translated && translated->type == EventType::Close) {
    // The last window's close is followed by SDL_QUIT; the game hears one.
    if (closeDelivered_) return std::nullopt;
    closeDelivered_ = true;
  }
  return translated;
}

void SdlHost::openWindow(int width, int height, bool fullscreen) {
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
  Uint32 flags = SDL_WINDOW_BORDERLESS;
  int w = width_, h = height_;
  if (fullscreen) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w = desktopWidth();
    h = desktopHeight();
  } else {
    int scale = desktop::windowScaleFromEnvironment(width_, height_, desktopWidth(), desktopHeight());
    w *= scale;
    h *= scale;
  }
  window_ = SDL_CreateWindow(app_.windowTitle.c_str(), 0, 0, w, h, flags);
  if (window_ == nullptr) {
    std::fprintf(stderr, "%s: cannot create the window: %s\n", app_.name.c_str(), SDL_GetError());
    return;
  }
  if (!presenter_.attach(window_, width_, height_, fullscreen)) {
    std::fprintf(stderr, "%s: cannot draw in the window: %s\n", app_.name.c_str(), SDL_GetError());
  }
  SDL_DisplayMode mode;
  if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) {
    refreshMs_ = 1000u / static_cast<std::uint32_t>(mode.refresh_rate);
  }
  screenDirty_ = true;
  showNow();
}

void SdlHost::closeWindow() {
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
  screenDirty_ = true;
}

void SdlHost::screenChanged() { screenDirty_ = true; }

// Only a finished full-screen frame asks for this (a flip or the copy of the
// back buffer), so it is shown at once; windowed frames go through
// screenChanged and are shown when the game next looks for input.
void SdlHost::presentNow() { showNow(); }

void SdlHost::setSurfaceLossHandler(std::function<void()> handler) { surfaceLossHandler_ = std::move(handler); }

PixelLayout SdlHost::preferredLayout() { return PixelLayout::Rgb565; }

void SdlHost::showNow() {
  screenDirty_ = false;
  lastShown_ = SDL_GetTicks();
  if (!presenter_.attached()) return;
  presenter_.drawPicture();
  presenter_.show();
}

std::uint32_t SdlHost::msUntilShowDue() {
  std::uint32_t since = SDL_GetTicks() - lastShown_;
  return since >= refreshMs_ ? 0 : refreshMs_ - since;
}

void SdlHost::showIfDue() {
  if (screenDirty_ && msUntilShowDue() == 0) showNow();
}

bool SdlHost::openAudio(AudioSource* source, int& sampleRate) { return audio_.open(source, sampleRate); }

void SdlHost::closeAudio() { audio_.close(); }

void SdlHost::resumeAudio() { audio_.resume(); }

}  // namespace host::sdl
