/*
 * Launches whatever creature is set as the passenger and brings the rocket back. think() runs a
 * three-state cycle (idle, rising, returning) that changes lift, a vertical offset subtracted from
 * y. draw() paints the body, a cycling exhaust flame and, clipped to a window, the passenger at
 * that offset. A rocket built without a prototype list only loads the kind's sound and pictures;
 * one built from prototypes places itself on the top ground line near the left edge. The rocket
 * owns its passenger and deletes it when the flight leaves the screen or when the rocket is
 * destroyed.
 */
#include "playfield/rocket.h"

#include "core/object_list.h"
#include "creatures/creature.h"
#include "display/display.h"
#include "display/sprite_image.h"
#include "playfield/world_state.h"
#include "sound/sound_sample.h"

namespace {
constexpr float PROTOTYPE_X = 200.0f;
constexpr int LEFT_EDGE = 50;
constexpr const char* LAUNCH_SOUND[] = {"dat\\rocket1.wav"};
constexpr const char* ROCKET_PICTURES[ROCKET_IMAGE_COUNT] = {
    "dat\\rocket.bmp", "dat\\exhaust1.bmp", "dat\\exhaust2.bmp", "dat\\exhaust3.bmp"};
// The window through which the passenger shows, around the rocket's centre.
constexpr int WINDOW_HALF_WIDTH = 27;
constexpr int WINDOW_TOP = -1;
constexpr int WINDOW_BOTTOM = 40;
constexpr float PASSENGER_DROP = 60.0f;
}  // namespace

Rocket::Rocket(std::int32_t kind, const char* name, ObjectList* prototypes)
    : GameObject(kind, name, prototypes) {
  // A prototype keeps this x; an instance overwrites it below from its picture width.
  x = PROTOTYPE_X;
  if (prototypes == nullptr) {
    // Without a prototype list this object is the prototype: it loads the kind's sound and four
    // pictures and leaves the flight fields at their defaults.
    loadKindResources(LAUNCH_SOUND, ROCKET_PICTURES);
    return;
  }
  passenger = nullptr;
  lift = 0;
  flightState = FLIGHT_IDLE;
  int w = imageWidth(0);
  int h = imageHeight(0);
  // The centre sits half the body height above GROUND_TOP, so the base rests on the top ground
  // line; a 100-pixel-tall body gives y = 202 - 50 = 152.
  y = static_cast<float>(GROUND_TOP - h / 2);
  // x is the centre, half the width plus LEFT_EDGE from the left: a 60-wide body gives 30 + 50 =
  // 80.
  x = static_cast<float>(w / 2 + LEFT_EDGE);
  // How far below the body's y the flame is drawn: a 40-tall flame under a 100-tall body gives 20
  // + 50 = 70.
  exhaustOffset = imageHeight(1) / 2 + h / 2;
}

Rocket::~Rocket() {
  delete passenger;
  passenger = nullptr;
}

// Both return 0 when the pictures are not loaded, so sizes computed from them collapse to zero
// instead of indexing a null array.
int Rocket::imageWidth(int index) const { return images != nullptr ? images[index].width() : 0; }
int Rocket::imageHeight(int index) const { return images != nullptr ? images[index].height() : 0; }

void Rocket::draw() {
  if (images == nullptr) return;
  // Clipping at GROUND_TOP hides the flame, and a returning rocket, below the ground line.
  setClip(0, 0, 640, GROUND_TOP);
  int drawX = static_cast<int>(x);
  int drawY = static_cast<int>(y) - lift;
  images[0].drawKeyed(drawX, drawY, 0);
  if (flightState == FLIGHT_RISING) {
    // Steps through exhaust pictures 2, 3, 1, 2, ... one per drawn frame; the check also resets
    // any value outside 0..2.
    exhaustFrame += 1;
    if (exhaustFrame < 0 || exhaustFrame > 2) exhaustFrame = 0;
    images[exhaustFrame + 1].drawKeyed(drawX, static_cast<int>(y - static_cast<float>(lift)) + exhaustOffset, 0);
    // The passenger is visible only inside this rectangle around the rocket's centre, and only
    // while rising.
    setClip(drawX - WINDOW_HALF_WIDTH, drawY + WINDOW_TOP, drawX + WINDOW_HALF_WIDTH, drawY + WINDOW_BOTTOM);
    if (passenger != nullptr) {
      passenger->x = x;
      // The passenger is moved every frame so it rides with the rocket, PASSENGER_DROP below its
      // lifted centre.
      passenger->y = y - static_cast<float>(lift) + PASSENGER_DROP;
      passenger->draw();
    }
  }
  // Restores the full 640 by 480 clip for whatever is drawn next.
  setClip(0, 0, 640, 480);
}

void Rocket::move() {}

void Rocket::think() {
  int h = imageHeight(0);
  switch (flightState) {
    case FLIGHT_RISING:
      // Speed grows by one each tick and lift by the speed, so the rise accelerates: lift goes 1,
      // 3, 6, 10, ...
      climbSpeed += 1.0f;
      lift = static_cast<std::int32_t>(static_cast<float>(lift) + climbSpeed);
      // The flight ends once the drawn centre is more than a full body height above the screen
      // top.
      if (y - static_cast<float>(lift) < static_cast<float>(-h)) {
        flightState = FLIGHT_RETURNING;
        // A launched passenger is destroyed here and never comes back.
        delete passenger;
        passenger = nullptr;
        // The rocket reappears half its height below its rest place, hidden by the ground clip.
        lift = -(h / 2);
      }
      break;
    case FLIGHT_RETURNING:
      // Speed carries over from the rise and loses half a unit per tick, so the return starts fast
      // and slows.
      climbSpeed -= 0.5f;
      lift = static_cast<std::int32_t>(static_cast<float>(lift) + climbSpeed);
      // Reaching or passing the rest place snaps lift to 0 and makes the rocket accept a new
      // passenger.
      if (lift >= 0) {
        lift = 0;
        flightState = FLIGHT_IDLE;
      }
      break;
    default:
      // A passenger set from outside starts the launch from rest, with the launch sound when it
      // loaded.
      if (passenger != nullptr) {
        flightState = FLIGHT_RISING;
        climbSpeed = 0.0f;
        if (sounds != nullptr && sounds[0] != nullptr) playAtMasterVolume(nullptr, sounds[0]);
      }
      break;
  }
}

void Rocket::interact(ObjectList*) {}

void Rocket::bounds(win32::RECT* rect) {
  int w = imageWidth(0);
  int h = imageHeight(0);
  rect->left = static_cast<win32::LONG>(x - static_cast<float>(w / 2));
  // Halving with integers drops a pixel from an odd width: 61 wide gives a 60-wide box.
  rect->right = static_cast<win32::LONG>(x + static_cast<float>(w / 2));
  rect->top = static_cast<win32::LONG>(y - static_cast<float>(h / 2)) - lift;
  rect->bottom = static_cast<win32::LONG>(y + static_cast<float>(h / 2)) - lift;
}

int Rocket::hitTest(int px, int py) { return hitTestBounds(px, py); }
