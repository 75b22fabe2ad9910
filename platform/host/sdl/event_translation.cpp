/*
 * Turns SDL mouse, key, quit, close and focus events into the host's Event and drops the others.
 * Mouse positions go through place so they stay inside the picture. Keys go through
 * virtualKeyFromSdl, where 0 means the game never hears the key.
 */
#include "platform/host/sdl/event_translation.h"

#include <algorithm>

#include "platform/host/sdl/key_codes.h"

namespace host::sdl {

namespace {

// Outside the picture (on a letterbox bar) the pointer still belongs to the
// nearest edge, as it would on a screen of exactly that size.
void place(Event& out, int x, int y, int width, int height) {
  // Example: for a width of 640, x = -3 gives 0 and x = 700 gives 639; a width of 0 gives max(0,
  // -1) = 0, so clamp's upper bound is never below its lower one.
  out.x = std::clamp(x, 0, std::max(0, width - 1));
  out.y = std::clamp(y, 0, std::max(0, height - 1));
}

std::optional<Event> buttonEvent(const SDL_MouseButtonEvent& button, EventType type, int width, int height) {
  Event out;
  out.type = type;
  if (button.button == SDL_BUTTON_LEFT) {
    out.button = MouseButton::Left;
  } else if (button.button == SDL_BUTTON_RIGHT) {
    out.button = MouseButton::Right;
  } else {
    // Middle and extra buttons give no event at all, not even a position update.
    return std::nullopt;
  }
  place(out, button.x, button.y, width, height);
  return out;
}

}  // namespace

std::optional<Event> translateEvent(const SDL_Event& event, int width, int height) {
  Event out;
  switch (event.type) {
    case SDL_MOUSEMOTION:
      out.type = EventType::MouseMove;
      place(out, event.motion.x, event.motion.y, width, height);
      return out;
    case SDL_MOUSEBUTTONDOWN: return buttonEvent(event.button, EventType::ButtonDown, width, height);
    case SDL_MOUSEBUTTONUP: return buttonEvent(event.button, EventType::ButtonUp, width, height);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      out.type = event.type == SDL_KEYDOWN ? EventType::KeyDown : EventType::KeyUp;
      out.key = virtualKeyFromSdl(event.key.keysym.sym);
      // An unmapped key is dropped whole, for both its press and its release.
      if (out.key == 0) return std::nullopt;
      return out;
    case SDL_QUIT: out.type = EventType::Close; return out;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
          out.type = EventType::Activate;
          // active is true when focus is gained and false when it is lost.
          out.active = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
          return out;
        case SDL_WINDOWEVENT_CLOSE: out.type = EventType::Close; return out;
        default: return std::nullopt;
      }
    default: return std::nullopt;
  }
}

}  // namespace host::sdl
