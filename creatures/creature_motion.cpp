// Jump physics, the body's box and the player's poke.
#include <climits>

#include "core/truncate.h"
#include "creatures/creature.h"

namespace {
constexpr float GRAVITY = 0.4f;
constexpr float LEFT_WALL = 0;
constexpr float RIGHT_WALL = 640;
constexpr float POKE_ENERGY = 100;
constexpr std::int32_t PURR_URGE_PER_POKE = 100;
}  // namespace

void Creature::move() {
  if (held || !airborne) return;
  x += vx;
  y += vy;
  vy += GRAVITY;
  // Landing keeps both velocities; the next jump sets them anew.
  if (vy > 0 && y > static_cast<float>(groundLine)) {
    y = static_cast<float>(groundLine);
    airborne = 0;
  }
  // Only the centre is kept inside the field.
  if (x > RIGHT_WALL) {
    x = RIGHT_WALL;
    vx = -vx;
  }
  if (x < LEFT_WALL) {
    x = LEFT_WALL;
    vx = -vx;
  }
}

void Creature::bounds(win32::RECT* rect) {
  int w = 0;
  int h = 0;
  if (images != nullptr) {
    w = images[0].width();
    h = images[0].height();
  }
  const float halfWidth = static_cast<float>(w / 2);
  const float halfHeight = static_cast<float>(h / 2);
  rect->left = truncateToInt(x - halfWidth);
  rect->right = truncateToInt(x + halfWidth);
  rect->top = truncateToInt(y - halfHeight - 30);
  rect->bottom = truncateToInt(y + halfHeight - 30);
}

int Creature::poke(int px, int py) {
  if (!hitTest(px, py)) return 0;
  energy -= POKE_ENERGY;
  if (energy < 100) {
    purrCounter = purrCounter > INT32_MAX - PURR_URGE_PER_POKE ? INT32_MAX : purrCounter + PURR_URGE_PER_POKE;
  }
  return 1;
}
