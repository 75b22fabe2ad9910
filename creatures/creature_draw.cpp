// Drawing: body, eyes by the blink and flight rules, open mouth while speaking.
#include "core/truncate.h"
#include "creatures/creature.h"
#include "creatures/random.h"

namespace {

enum CreatureImage {
  IMAGE_EYES_AHEAD = 1,
  IMAGE_EYES_LEFT = 2,
  IMAGE_EYES_RIGHT = 3,
  IMAGE_EYES_HALF = 4,
  IMAGE_EYES_CLOSED = 5,
  IMAGE_MOUTH = 6,
};

// Far off-field positions are pinned well outside the field, so subtracting
// the drawing offsets cannot overflow.
int drawingCoordinate(float value) {
  constexpr std::int32_t LIMIT = 1 << 20;
  const std::int32_t whole = truncateToInt(value);
  return whole > LIMIT ? LIMIT : whole < -LIMIT ? -LIMIT : whole;
}

int chooseEyes(const Creature& creature) {
  const float energy = creature.energy;
  if (energy < 0) return IMAGE_EYES_CLOSED;
  if (energy < 100) {
    // Drowsy: the lower the energy, the more often the eyes are shut.
    return static_cast<float>(randomMod(100)) > energy ? IMAGE_EYES_CLOSED : IMAGE_EYES_AHEAD;
  }
  if (creature.blinkCountdown == 1) return IMAGE_EYES_CLOSED;
  if (creature.blinkCountdown < 3) return IMAGE_EYES_HALF;
  if (creature.airborne && creature.vx > 1) return IMAGE_EYES_RIGHT;
  if (creature.airborne && creature.vx < -1) return IMAGE_EYES_LEFT;
  return IMAGE_EYES_AHEAD;
}

}  // namespace

void Creature::draw() {
  // A lost body surface has no file to reload from: paint it again.
  if (bodyImage.restoreBlankIfLost()) paintBody();

  const int px = drawingCoordinate(x);
  const int py = drawingCoordinate(y);
  blinkCountdown -= 1;
  bodyImage.drawKeyed(px, py - 30, 0);
  const int eyes = chooseEyes(*this);
  if (images != nullptr) images[eyes].drawKeyed(px, py - 40, 0);
  if (blinkCountdown <= 0) blinkCountdown = randomMod(20) + 50;
  if (mouthFrames == 1 || mouthFrames == 2) {
    if (images != nullptr) images[IMAGE_MOUTH].drawKeyed(px, py - 20, 0);
    mouthFrames -= 1;
  }
}
