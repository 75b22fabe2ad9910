/*
 * Builds the creature fixture. It writes small synthetic pictures and sounds into a dat folder,
 * opens a 640 by 480 16-bit windowed display and the sound device over the fake host, and
 * constructs a prototype creature that loads those files into its own arrays. Test creatures made
 * afterwards find the prototype through the list and share its arrays, and the frame helpers clear
 * and read back the draw target. TearDown releases things in reverse order: the list, then sound,
 * then the display, then the window.
 */
#include "creature_world.h"

#include "display/display.h"
#include "platform/ddraw/ddraw.h"
#include "tests/support/surfaces.h"
#include "platform/win32/windows.h"
#include "sound/sound_sample.h"

namespace creature_test {

namespace {

// Hands every message to the default handler, so the window opened by initDisplay behaves as a
// plain window.
win32::LRESULT passThrough(win32::HWND window, win32::UINT message, win32::WPARAM wParam,
                           win32::LPARAM lParam) {
  return win32::DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

void writeCreatureFiles(const std::filesystem::path& dat) {
  std::filesystem::create_directories(dat);
  // The base picture shades from grey 40 at column 0 upward by 5 per column, to 235 at column 39,
  // so each column's value can be checked after recolouring.
  writeBmp((dat / "blob-base.bmp").string(), BODY_WIDTH, BODY_HEIGHT, [](int col, int) {
    const std::uint8_t grey = baseGrey(col);
    return Rgb{grey, grey, grey};
  });
  const char* features[] = {"eyes-ahead", "eyes-left", "eyes-right", "eyes-half", "eyes-closed"};
  for (int i = 0; i < 5; ++i) {
    writeBmp((dat / (std::string(features[i]) + ".bmp")).string(), EYES_WIDTH, EYES_HEIGHT,
             [i](int, int) { return featureColour(i + 1); });
  }
  // One 6 by 4 mouth picture in solid magenta.
  writeBmp((dat / "mouth1.bmp").string(), 6, 4, [](int, int) { return featureColour(6); });
  // Seven masks, numbered 2 to 8, each split at the middle column.
  for (int n = 2; n <= 8; ++n) {
    writeBmp((dat / ("base-mask" + std::to_string(n) + ".bmp")).string(), BODY_WIDTH, BODY_HEIGHT,
             [](int col, int) { return maskColour(col); });
  }
  // Twenty syllable sounds, syl0 to syl19, at 11025 samples per second, and one purr sound at
  // 8000.
  for (int i = 0; i < 20; ++i) writeWav((dat / ("syl" + std::to_string(i) + ".wav")).string(), 11025, 1100);
  writeWav((dat / "purr.wav").string(), 8000, 4000);
}

void CreatureWorld::SetUp() {
  writeCreatureFiles(folder / "dat");

  setAppWindowProc(passThrough);
  // On failure, the last message box recorded by the fake host explains why.
  ASSERT_EQ(initDisplay(nullptr, 1, 640, 480, 16, DISPLAY_WINDOWED), 1)
      << (host.fake.messageBoxes.empty() ? std::string("no message") : host.fake.messageBoxes.back().text);
  ASSERT_EQ(initSound(mainWindow), 1);
  // Full volume, so that started syllables and purrs actually play.
  masterVolume = 100;
  prototypeList = new ObjectList;
  Genome prototypeGenome;
  // A null list makes this creature load its own pictures and sounds; appending it lets later
  // creatures with the same name find it.
  prototype = new Creature(prototypeGenome, KIND_CREATURE, "WUZZLE", nullptr);
  prototypeList->append(prototype);
  clearFrame();
}

void CreatureWorld::TearDown() {
  delete prototypeList;
  shutdownSound();
  releaseDisplay();
  if (mainWindow != nullptr) win32::DestroyWindow(mainWindow);
  mainWindow = nullptr;
}

Creature* CreatureWorld::makeCreature(const Genome& genome, float x, float y) {
  auto* creature = new Creature(genome, KIND_CREATURE, "WUZZLE", prototypeList);
  creature->x = x;
  creature->y = y;
  creature->groundLine = static_cast<std::int32_t>(y);
  return creature;
}

void CreatureWorld::clearFrame() {
  setClip(0, 0, 640, 480);
  fillClip(0, 0, 0);
}

std::uint16_t CreatureWorld::rawFramePixel(int x, int y) {
  testing_support::LockedPixels pixels(drawTarget());
  // A failed lock records a test failure and reads as black.
  if (!pixels.ok()) {
    ADD_FAILURE() << "draw target cannot be read";
    return 0;
  }
  return pixels.at(x, y);
}

Rgb CreatureWorld::framePixel(int x, int y) {
  const std::uint16_t p = rawFramePixel(x, y);
  // Widens a 5-6-5 pixel by shifting each field to the top of a byte, so 0xFFFF reads back as 248,
  // 252, 248.
  return Rgb{static_cast<std::uint8_t>((p >> 11) << 3), static_cast<std::uint8_t>(((p >> 5) & 63) << 2),
             static_cast<std::uint8_t>((p & 31) << 3)};
}

}  // namespace creature_test
