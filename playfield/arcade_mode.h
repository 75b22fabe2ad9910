// The play field mode: the world, its frame and the player's input.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/drag_drop.h"
#include "shell/game_mode.h"

class Breeder;
class Creature;
class Rocket;

class ArcadeMode : public GameMode {
 public:
  ArcadeMode(std::int32_t kind, const char* name);
  ~ArcadeMode() override;

  void setUp() override;
  void activate() override;
  void deactivate() override;
  void tick() override;
  win32::LRESULT handleMessage(win32::HWND window, win32::UINT message, win32::WPARAM wParam,
                               win32::LPARAM lParam) override;

  // An egg file hatches in as an import does: the creature drops in from
  // above the top edge, in the middle or at droppedX. False when the file
  // cannot be read; nothing changes.
  bool hatchEgg(const char* fileName, std::optional<int> droppedX = std::nullopt);
  // Files that reached the game from outside (dropped, named on the command
  // line, handed over): each egg hatches; one message names the eggs that
  // could not be read and the files that are not eggs.
  void hatchArrivedFiles(const std::vector<std::string>& files, std::optional<int> droppedX);

  Creature* heldCreature = nullptr;

 private:
  // Frame passes, in the order tick runs them.
  void drawPass();
  void interactionPass();
  void thinkPass();
  void pokePass();

  // Input.
  void onMouseMove(win32::LPARAM lParam);
  void onPickUp(win32::LPARAM lParam);
  void onDrop(win32::LPARAM lParam);
  void onDelete();
  void onImport();
  void onExport();
  void onHelp();
  void onFilesDropped(win32::HDROP drop);
  void dropInOpen(Creature* creature);

  // Whenever a creature leaves play, nothing may go on pointing at it.
  void forgetCreature(Creature* creature);
  Breeder* breeder();
  Rocket* rocket();
};
