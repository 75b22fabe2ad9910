// A started game over the fake host, in a fresh working folder holding
// pictures of known sizes: creature body 60 x 50, birdcage 80 x 80, rocket
// 40 x 100, exhaust 20 x 30. Other pictures and all sounds are missing.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/game.h"
#include "bmp_fixture.h"
#include "core/object_list.h"
#include "creatures/creature.h"
#include "display/display.h"
#include "platform/win32/windows.h"
#include "playfield/arcade_mode.h"
#include "playfield/breeder.h"
#include "playfield/population_file.h"
#include "playfield/rocket.h"
#include "playfield/world_state.h"
#include "shell/program.h"
#include "tests/support/shell_reset.h"
#include "shell/shell_state.h"
#include "tests/support/fake_host.h"
#include "tests/support/scratch_folder.h"

namespace playfield_test {

constexpr int BODY_W = 60;
constexpr int BODY_H = 50;
constexpr int ROCKET_H = 100;

inline std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void writeText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// game.dat read as the game reads it at start, into lists of its own that
// go with it.
struct PopulationReading {
  PopulationReading() {
    prototypes.append(new Creature(Genome{}, KIND_CREATURE, "WUZZLE", nullptr));
    result = readPopulationFile(&prototypes, &creatures);
  }
  ~PopulationReading() {
    while (NamedObject* object = creatures.first()) {
      creatures.remove(object);
      delete object;
    }
  }
  PopulationReading(const PopulationReading&) = delete;
  PopulationReading& operator=(const PopulationReading&) = delete;

  ObjectList prototypes;
  ObjectList creatures;
  int result = 0;
};

class WorldFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory("dat");
    writeSolidBmp("dat/blob-base.bmp", BODY_W, BODY_H);
    for (int i = 1; i <= 6; ++i) writeSolidBmp("dat/birdcage" + std::to_string(i) + ".bmp", 80, 80);
    writeSolidBmp("dat/rocket.bmp", 40, ROCKET_H);
    for (int i = 1; i <= 3; ++i) writeSolidBmp("dat/exhaust" + std::to_string(i) + ".bmp", 20, 30);
    resetShellState();
    windowedMode = true;
  }

  void TearDown() override {
    if (arcade != nullptr) stopGame();
    resetShellState();
  }

  void startGame() {
    ASSERT_EQ(startUp(nullptr, win32::SW_SHOW), 1);
    arcade = static_cast<ArcadeMode*>(currentMode);
    ASSERT_NE(arcade, nullptr);
  }

  // Shut-down as the program does it: the world is torn down and saved.
  void stopGame() {
    shutDown();
    arcade = nullptr;
    if (win32::IsWindow(mainWindow)) win32::DestroyWindow(mainWindow);
    win32::MSG msg;
    while (win32::PeekMessageA(&msg, nullptr, 0, 0, win32::PM_REMOVE)) {
    }
    releaseDisplay();
  }

  // Starts with an empty population file, then adds creatures by hand.
  void startEmptyWorld() {
    writeText("game.dat", "0\n");
    startGame();
    while (NamedObject* object = creatureList.first()) {
      creatureList.remove(object);
      delete object;
    }
  }

  Creature* addCreature(float x, std::int32_t groundLine, std::uint8_t fill = 0) {
    Genome genome;
    genome.bytes.fill(fill);
    auto* creature = new Creature(genome, KIND_CREATURE, "WUZZLE", &prototypeList);
    creature->x = x;
    creature->y = static_cast<float>(groundLine);
    creature->groundLine = groundLine;
    creatureList.append(creature);
    return creature;
  }

  void frames(int count) {
    for (int i = 0; i < count; ++i) arcade->tick();
  }

  void send(win32::UINT message, int x, int y) {
    arcade->handleMessage(mainWindow, message, 0, win32::MAKELPARAM(x, y));
  }
  void key(int code) { arcade->handleMessage(mainWindow, win32::WM_KEYDOWN, static_cast<win32::WPARAM>(code), 0); }

  void carry(Creature* creature, int toX, int toY) {
    send(win32::WM_RBUTTONDOWN, static_cast<int>(creature->x), static_cast<int>(creature->y) - 30);
    ASSERT_EQ(arcade->heldCreature, creature);
    send(win32::WM_MOUSEMOVE, toX, toY);
    send(win32::WM_RBUTTONUP, toX, toY);
  }

  Breeder* breeder() { return static_cast<Breeder*>(machineList.findByName("PROC")); }
  Rocket* rocket() { return static_cast<Rocket*>(machineList.findByName("ROCKET")); }
  bool inPlay(Creature* creature) { return creatureList.seek(creature) != nullptr; }

  // A game.dat holding text, as if nothing had been kept aside or told yet.
  void freshPopulationFile(const std::string& text) {
    std::filesystem::remove("game.dat.unreadable");
    fake.messageBoxes.clear();
    writeText("game.dat", text);
  }

  // What the player was told about the population file (the fixture's
  // missing pictures and sounds are told too, under their own caption).
  std::vector<std::string> told() const {
    std::vector<std::string> texts;
    for (const auto& box : fake.messageBoxes)
      if (box.caption == "Saved Creatures Not Read") texts.push_back(box.text);
    return texts;
  }

  testing_support::ScratchWorkingFolder folder{"playfield"};
  testing_support::FakeHostScope hostScope;
  testing_support::FakeHost& fake = hostScope.fake;
  ArcadeMode* arcade = nullptr;
};

}  // namespace playfield_test
