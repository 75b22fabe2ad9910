// The birdcage in the upper right: two creatures dropped on it in a row
// become the parents of a child that hatches 30 ticks later.
#pragma once

#include <cstdint>

#include "core/game_object.h"
#include "creatures/genome.h"

class Creature;

constexpr int BREEDER_IMAGE_COUNT = 6;
constexpr std::int32_t HATCH_IDLE = 1000;
constexpr std::int32_t HATCH_TICKS = 30;

class Breeder : public GameObject {
 public:
  Breeder(std::int32_t kind, const char* name, ObjectList* prototypeList);

  void draw() override;
  void move() override;
  void think() override;
  void interact(ObjectList* list) override;
  void bounds(win32::RECT* rect) override;
  int hitTest(int x, int y) override;

  // The second drop: releases the waiting parent W towards the top ground
  // line, keeps both genomes (the dropped one first) and starts the hatching.
  void completePair(Creature* dropped);

  Creature* waitingParent = nullptr;
  Genome parentGenomes[2];
  std::int32_t hatchCounter = HATCH_IDLE;
};
