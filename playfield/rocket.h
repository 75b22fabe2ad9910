// The rocket at the left: a creature dropped in it is flown off the top of
// the screen and is gone for good; then the rocket rises back into place.
#pragma once

#include <cstdint>

#include "core/game_object.h"

class Creature;

constexpr int ROCKET_IMAGE_COUNT = 4;
constexpr std::int32_t FLIGHT_IDLE = 0;
constexpr std::int32_t FLIGHT_RISING = 1;
constexpr std::int32_t FLIGHT_RETURNING = 2;

class Rocket : public GameObject {
 public:
  Rocket(std::int32_t kind, const char* name, ObjectList* prototypeList);
  // Destroys a passenger still aboard, launched or not.
  ~Rocket() override;

  void draw() override;
  void move() override;
  void think() override;
  void interact(ObjectList* list) override;
  void bounds(win32::RECT* rect) override;
  int hitTest(int x, int y) override;

  bool acceptsPassenger() const { return flightState == FLIGHT_IDLE && passenger == nullptr; }

  Creature* passenger = nullptr;
  std::int32_t lift = 0;
  std::int32_t flightState = FLIGHT_IDLE;
  std::int32_t exhaustFrame = 0;
  std::int32_t exhaustOffset = 0;
  float climbSpeed = 0;

 private:
  int imageWidth(int index) const;
  int imageHeight(int index) const;
};
