// A real display and sound device over the fake host, running in a scratch
// folder whose dat/ holds small creature pictures and sounds, with the
// creature prototype built from them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "core/object_list.h"
#include "creatures/creature.h"
#include "fixture_files.h"
#include "tests/support/fake_host.h"
#include "tests/support/scratch_folder.h"

namespace creature_test {

constexpr int BODY_WIDTH = 40;
constexpr int BODY_HEIGHT = 30;
constexpr int EYES_WIDTH = 10;
constexpr int EYES_HEIGHT = 6;

// Solid colours of the eye and mouth pictures, by image number 1..6.
inline Rgb featureColour(int image) {
  switch (image) {
    case 1: return {0, 0, 255};
    case 2: return {0, 255, 0};
    case 3: return {255, 0, 0};
    case 4: return {255, 255, 0};
    case 5: return {0, 255, 255};
    default: return {255, 0, 255};
  }
}

// Grey shading of the base body: brighter to the right.
inline std::uint8_t baseGrey(int column) { return static_cast<std::uint8_t>(40 + 5 * column); }

// Pattern masks are black on their left half, white on the right.
inline Rgb maskColour(int column) {
  return column < BODY_WIDTH / 2 ? Rgb{0, 0, 0} : Rgb{255, 255, 255};
}

void writeCreatureFiles(const std::filesystem::path& dat);

class CreatureWorld : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A sharing creature standing at (x, y), not yet in any list.
  Creature* makeCreature(const Genome& genome, float x = 300, float y = 284);
  // The draw target cleared to black.
  void clearFrame();
  // 8-bit channels of a draw-target pixel, read as the recolouring reads them.
  Rgb framePixel(int x, int y);
  std::uint16_t rawFramePixel(int x, int y);
  // Lets the mixer run, so started samples play on and end.
  void playFor(std::uint32_t ms) { host.fake.mixAudio(ms); }

  testing_support::FakeHostScope host;
  testing_support::ScratchWorkingFolder folder{"creatures"};
  ObjectList* prototypeList = nullptr;
  Creature* prototype = nullptr;
};

}  // namespace creature_test
