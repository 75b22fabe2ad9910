// Keys, mouse and window events as the game receives them from SDL.
#include <gtest/gtest.h>


#include "platform/host/sdl/event_translation.h"
#include "platform/host/sdl/key_codes.h"

namespace {

using host::EventType;
using host::sdl::translateEvent;

// Letters map to their upper-case ASCII codes and digits to their ASCII codes. Both Enter keys
// give 13, and F1, F11 and F12 give 112, 122 and 123.
TEST(KeyCodes, MapsKeysTheGameUses) {
  const struct {
    SDL_Keycode sdl;
    int vk;
  } cases[] = {
      {SDLK_ESCAPE, 27}, {SDLK_RETURN, 13}, {SDLK_KP_ENTER, 13}, {SDLK_SPACE, 32}, {SDLK_DELETE, 46},
      {SDLK_BACKSPACE, 8}, {SDLK_TAB, 9},   {SDLK_LEFT, 37},     {SDLK_UP, 38},    {SDLK_RIGHT, 39},
      {SDLK_DOWN, 40},   {SDLK_F1, 112},    {SDLK_F11, 122},     {SDLK_F12, 123},  {SDLK_a, 'A'},
      {SDLK_m, 'M'},     {SDLK_z, 'Z'},     {SDLK_0, '0'},       {SDLK_9, '9'},
  };
  for (const auto& c : cases) EXPECT_EQ(host::sdl::virtualKeyFromSdl(c.sdl), c.vk) << SDL_GetKeyName(c.sdl);
}

TEST(KeyCodes, UnknownKeysAreDropped) {
  // Keys the game does not use map to 0, the value that marks a key to drop.
  EXPECT_EQ(host::sdl::virtualKeyFromSdl(SDLK_VOLUMEUP), 0);
  EXPECT_EQ(host::sdl::virtualKeyFromSdl(SDLK_UNKNOWN), 0);
}

// Zero-filled events with only the fields translation reads keep other fields from affecting the
// result.
SDL_Event keyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.repeat = repeat;
  return e;
}

SDL_Event buttonEvent(Uint32 type, Uint8 button, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event windowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

TEST(EventTranslation, KeysIncludingRepeats) {
  // The last two arguments are the picture size, 640 by 480, used to clamp positions. The result
  // is optional, and the lower-case "s" key arrives as 'S'.
  auto down = translateEvent(keyEvent(SDL_KEYDOWN, SDLK_s, 0), 640, 480);
  ASSERT_TRUE(down);
  EXPECT_EQ(down->type, EventType::KeyDown);
  EXPECT_EQ(down->key, 'S');
  // A held key's repeat still arrives as KeyDown, so repeats are passed on and not filtered.
  auto repeat = translateEvent(keyEvent(SDL_KEYDOWN, SDLK_DELETE, 1), 640, 480);
  ASSERT_TRUE(repeat);
  EXPECT_EQ(repeat->type, EventType::KeyDown);
  EXPECT_EQ(repeat->key, 46);
  auto up = translateEvent(keyEvent(SDL_KEYUP, SDLK_ESCAPE, 0), 640, 480);
  ASSERT_TRUE(up);
  EXPECT_EQ(up->type, EventType::KeyUp);
  EXPECT_EQ(up->key, 27);
  // A key that maps to 0 gives no event at all.
  EXPECT_FALSE(translateEvent(keyEvent(SDL_KEYDOWN, SDLK_VOLUMEUP, 0), 640, 480));
}

TEST(EventTranslation, MouseButtonsAndPositions) {
  // Each case gives an SDL button event and the translated type, button and position. Positions
  // outside the 640 by 480 picture are clamped into 0..639 and 0..479.
  const struct {
    Uint32 type;
    Uint8 button;
    int x, y;
    EventType expectType;
    host::MouseButton expectButton;
    int expectX, expectY;
  } cases[] = {
      {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20, EventType::ButtonDown, host::MouseButton::Left, 10, 20},
      {SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 639, 479, EventType::ButtonUp, host::MouseButton::Left, 639, 479},
      {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 300, 200, EventType::ButtonDown, host::MouseButton::Right, 300, 200},
      {SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 300, 200, EventType::ButtonUp, host::MouseButton::Right, 300, 200},
      // On a letterbox bar: the nearest edge of the picture.
      {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, -15, 700, EventType::ButtonDown, host::MouseButton::Left, 0, 479},
      {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 900, -3, EventType::ButtonDown, host::MouseButton::Right, 639, 0},
  };
  for (const auto& c : cases) {
    auto out = translateEvent(buttonEvent(c.type, c.button, c.x, c.y), 640, 480);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->type, c.expectType);
    EXPECT_EQ(out->button, c.expectButton);
    EXPECT_EQ(out->x, c.expectX);
    EXPECT_EQ(out->y, c.expectY);
  }
  // Only the left and right buttons are translated; the middle button gives no event.
  EXPECT_FALSE(translateEvent(buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 1, 1), 640, 480));
}

TEST(EventTranslation, MouseMotionIsClamped) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 700;
  e.motion.y = 33;
  // Motion is clamped like clicks: x 700 becomes 639, while y 33 lies inside and is kept.
  auto out = translateEvent(e, 640, 480);
  ASSERT_TRUE(out);
  EXPECT_EQ(out->type, EventType::MouseMove);
  EXPECT_EQ(out->x, 639);
  EXPECT_EQ(out->y, 33);
}

TEST(EventTranslation, WindowEvents) {
  // Focus changes become Activate with the active flag set or cleared. Both a window close and
  // SDL_QUIT become Close, and an expose gives nothing.
  auto gained = translateEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), 640, 480);
  ASSERT_TRUE(gained);
  EXPECT_EQ(gained->type, EventType::Activate);
  EXPECT_TRUE(gained->active);
  auto lost = translateEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), 640, 480);
  ASSERT_TRUE(lost);
  EXPECT_EQ(lost->type, EventType::Activate);
  EXPECT_FALSE(lost->active);
  auto close = translateEvent(windowEvent(SDL_WINDOWEVENT_CLOSE), 640, 480);
  ASSERT_TRUE(close);
  EXPECT_EQ(close->type, EventType::Close);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  auto quitEvent = translateEvent(quit, 640, 480);
  ASSERT_TRUE(quitEvent);
  EXPECT_EQ(quitEvent->type, EventType::Close);
  EXPECT_FALSE(translateEvent(windowEvent(SDL_WINDOWEVENT_EXPOSED), 640, 480));
}

}  // namespace
