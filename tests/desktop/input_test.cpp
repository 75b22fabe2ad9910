// Keys, mouse and window events as the game receives them; the window scale,
// where an unscaled picture stands, and the joined command line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/host/desktop/command_line.h"
#include "platform/host/desktop/picture_fit.h"
#include "platform/host/desktop/shown_picture.h"
#include "platform/host/desktop/window_scale.h"
#include "platform/host/sdl/event_translation.h"
#include "platform/host/sdl/key_codes.h"

namespace {

using host::EventType;
using host::sdl::translateEvent;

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
  EXPECT_EQ(host::sdl::virtualKeyFromSdl(SDLK_VOLUMEUP), 0);
  EXPECT_EQ(host::sdl::virtualKeyFromSdl(SDLK_UNKNOWN), 0);
}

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
  auto down = translateEvent(keyEvent(SDL_KEYDOWN, SDLK_s, 0), 640, 480);
  ASSERT_TRUE(down);
  EXPECT_EQ(down->type, EventType::KeyDown);
  EXPECT_EQ(down->key, 'S');
  auto repeat = translateEvent(keyEvent(SDL_KEYDOWN, SDLK_DELETE, 1), 640, 480);
  ASSERT_TRUE(repeat);
  EXPECT_EQ(repeat->type, EventType::KeyDown);
  EXPECT_EQ(repeat->key, 46);
  auto up = translateEvent(keyEvent(SDL_KEYUP, SDLK_ESCAPE, 0), 640, 480);
  ASSERT_TRUE(up);
  EXPECT_EQ(up->type, EventType::KeyUp);
  EXPECT_EQ(up->key, 27);
  EXPECT_FALSE(translateEvent(keyEvent(SDL_KEYDOWN, SDLK_VOLUMEUP, 0), 640, 480));
}

TEST(EventTranslation, MouseButtonsAndPositions) {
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
  EXPECT_FALSE(translateEvent(buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 1, 1), 640, 480));
}

TEST(EventTranslation, MouseMotionIsClamped) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 700;
  e.motion.y = 33;
  auto out = translateEvent(e, 640, 480);
  ASSERT_TRUE(out);
  EXPECT_EQ(out->type, EventType::MouseMove);
  EXPECT_EQ(out->x, 639);
  EXPECT_EQ(out->y, 33);
}

TEST(EventTranslation, WindowEvents) {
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

TEST(WindowScale, ParsesOnlySmallWholeNumbers) {
  const struct {
    const char* text;
    int scale;
  } cases[] = {
      {nullptr, 1}, {"", 1}, {"1", 1}, {"2", 2}, {"3", 3}, {"8", 8}, {"9", 1},  {"0", 1},
      {"-2", 1},    {"2x", 1}, {" 2", 1}, {"1.5", 1}, {"99999999999999999999", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(host::desktop::parseWindowScale(c.text), c.scale) << (c.text ? c.text : "(null)");
}

TEST(WindowScale, NeverLargerThanTheDesktop) {
  setenv("WUZZLES_SCALE", "4", 1);
  EXPECT_EQ(host::desktop::windowScaleFromEnvironment(640, 480, 3000, 2000), 4);
  EXPECT_EQ(host::desktop::windowScaleFromEnvironment(640, 480, 1920, 1080), 2);
  EXPECT_EQ(host::desktop::windowScaleFromEnvironment(640, 480, 800, 600), 1);
  EXPECT_EQ(host::desktop::windowScaleFromEnvironment(640, 480, 0, 0), 4);
  unsetenv("WUZZLES_SCALE");
  EXPECT_EQ(host::desktop::windowScaleFromEnvironment(640, 480, 3000, 2000), 1);
}

TEST(PictureFit, UnscaledOnlyWhenFittingKeepsTheSize) {
  const struct {
    int windowWidth, windowHeight;
    bool unscaled;
  } cases[] = {
      {640, 480, true},     // the borderless window
      {800, 480, true},     // wider: bars at the sides
      {640, 600, true},     // taller: bars above and below
      {1280, 960, false},   // WUZZLES_SCALE=2
      {1024, 768, false},   // full screen
      {1000, 500, false},   // a resized window scales by 25/24
      {639, 480, false},    // narrower: scaled down
      {640, 479, false},
      {0, 0, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(host::desktop::fitsUnscaled(c.windowWidth, c.windowHeight, 640, 480), c.unscaled)
        << c.windowWidth << " x " << c.windowHeight;
  }
  // No picture yet: nothing to keep at its size.
  EXPECT_FALSE(host::desktop::fitsUnscaled(640, 480, 0, 0));
}

TEST(PictureFit, CentredEdgeRoundsDown) {
  EXPECT_EQ(host::desktop::centredEdge(640, 640), 0);
  EXPECT_EQ(host::desktop::centredEdge(800, 640), 80);
  EXPECT_EQ(host::desktop::centredEdge(641, 640), 0);
  EXPECT_EQ(host::desktop::centredEdge(643, 640), 1);
}

// A 4 x 6 picture in rows of 5 pixels (the pitch is wider than the picture).
TEST(ShownPicture, TakesOnlyTheRowsThatChanged) {
  constexpr int kWidth = 4, kHeight = 6, kPitch = 5 * 2;
  std::vector<std::uint16_t> pixels(5 * kHeight, 0x1234);
  host::desktop::ShownPicture shown;
  auto take = [&] { return shown.takeChanges(pixels.data(), kWidth, kHeight, kPitch); };
  auto expectRows = [](host::desktop::RowSpan rows, int first, int count) {
    EXPECT_EQ(rows.count, count);
    if (count > 0) {
      EXPECT_EQ(rows.first, first);
    }
  };

  expectRows(take(), 0, kHeight);  // the first frame is shown whole
  expectRows(take(), 0, 0);        // nothing changed
  pixels[5 * 2 + 3] = 0;           // row 2, last column
  pixels[5 * 4] = 0;               // row 4, first column
  expectRows(take(), 2, 3);        // rows 2 to 4, the unchanged row 3 with them
  expectRows(take(), 0, 0);        // taken as shown
  pixels[5 * 5 + 4] = 0;           // past the picture's width: not shown
  expectRows(take(), 0, 0);
  pixels[5 * 5] = 7;
  expectRows(take(), 5, 1);        // the last row alone

  shown.forget();
  expectRows(take(), 0, kHeight);
  // Another size is another picture.
  expectRows(shown.takeChanges(pixels.data(), 3, 6, kPitch), 0, 6);
  expectRows(shown.takeChanges(pixels.data(), 3, 6, kPitch), 0, 0);
  // No picture: nothing to take, and the next one is whole.
  expectRows(shown.takeChanges(nullptr, 3, 6, kPitch), 0, 0);
  expectRows(shown.takeChanges(pixels.data(), 3, 6, kPitch), 0, 6);
}

TEST(CommandLine, JoinsArgumentsAfterTheProgramName) {
  const char* none[] = {"wuzzles"};
  EXPECT_EQ(host::desktop::joinArguments(1, none), "");
  const char* some[] = {"wuzzles", "-F", "-D", "12", "hello world"};
  EXPECT_EQ(host::desktop::joinArguments(5, some), "-F -D 12 hello world");
  const char* withEmpty[] = {"wuzzles", "", "/f"};
  EXPECT_EQ(host::desktop::joinArguments(3, withEmpty), " /f");
}

TEST(CommandLine, AnswersOnlyItsOwnWholeWords) {
  struct Case {
    std::vector<const char*> argv;
    bool help, version, window;
    const char* game;
  };
  const Case cases[] = {
      {{"wuzzles"}, false, false, false, ""},
      {{"wuzzles", "--help"}, true, false, false, ""},
      {{"wuzzles", "-F", "--version"}, false, true, false, "-F"},
      {{"wuzzles", "--window", "-D", "12"}, false, false, true, "-D 12"},
      // Anything but the exact words is the game's, as it always was.
      {{"wuzzles", "--HELP", "--help=1", "-help", "--windowed", "--F"}, false, false, false,
       "--HELP --help=1 -help --windowed --F"},
      {{"wuzzles", "", "--window", "/f"}, false, false, true, " /f"},
  };
  for (const Case& c : cases) {
    host::desktop::DesktopArguments read = host::desktop::readDesktopArguments(static_cast<int>(c.argv.size()), c.argv.data());
    EXPECT_EQ(read.help, c.help) << c.game;
    EXPECT_EQ(read.version, c.version) << c.game;
    EXPECT_EQ(read.window, c.window) << c.game;
    EXPECT_EQ(read.gameCommandLine, c.game);
  }
}

}  // namespace
