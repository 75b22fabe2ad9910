/*
 * Implements the breeding cage, which stays in place at a fixed spot. The first creature dropped
 * on it is parked in waitingParent. completePair, on the second drop, copies both genomes, frees
 * the parked parent and sets hatchCounter to 0. think then counts one per tick, and at HATCH_TICKS
 * it crosses the two genomes into a new creature thrown out of the cage. draw shows the hatching
 * frames only while the counter is below HATCH_TICKS.
 */
#include "playfield/breeder.h"

#include "core/object_list.h"
#include "creatures/creature.h"
#include "creatures/random.h"
#include "display/sprite_image.h"
#include "playfield/world_state.h"
#include "sound/sound_sample.h"

namespace {
constexpr float BREEDER_X = 539.0f;
constexpr float BREEDER_Y = 119.0f;
constexpr int FRAME_TICKS = 5;
constexpr const char* EGG_SOUND[] = {"dat\\egg.wav"};
constexpr const char* CAGE_FRAMES[BREEDER_IMAGE_COUNT] = {
    "dat\\birdcage1.bmp", "dat\\birdcage2.bmp", "dat\\birdcage3.bmp",
    "dat\\birdcage4.bmp", "dat\\birdcage5.bmp", "dat\\birdcage6.bmp"};
}  // namespace

Breeder::Breeder(std::int32_t kind, const char* name, ObjectList* prototypes)
    : GameObject(kind, name, prototypes) {
  x = BREEDER_X;
  y = BREEDER_Y;
  // Only the prototype, built with no prototype list, loads the sound and the six cage frames.
  if (prototypes == nullptr) {
    loadKindResources(EGG_SOUND, CAGE_FRAMES);
  }
}

void Breeder::draw() {
  if (images == nullptr || hatchCounter < 0 || hatchCounter >= HATCH_TICKS) return;
  // Five ticks per frame: a counter of 17 shows frame 3, and 0 to 29 covers frames 0 to 5.
  images[hatchCounter / FRAME_TICKS].drawKeyed(static_cast<int>(x), static_cast<int>(y), 0);
}

void Breeder::move() {}

void Breeder::think() {
  // After the hatch the counter keeps rising past HATCH_TICKS until it reaches HATCH_IDLE, where
  // it stops, so the child is made exactly once per pairing.
  if (hatchCounter != HATCH_IDLE) ++hatchCounter;
  if (hatchCounter != HATCH_TICKS) return;

  Genome childGenome;
  crossGenomes(parentGenomes[0].bytes.data(), parentGenomes[1].bytes.data(), childGenome.bytes.data(),
               GENOME_LENGTH);
  auto* child = new Creature(childGenome, KIND_CREATURE, CREATURE_NAME, &prototypeList);
  creatureList.append(child);
  child->airborne = 1;
  child->vx = -3.0f;
  // Each step of randomMod(20) adds 0.1 to a base of -6.0; for example, 7 gives -5.3.
  child->vy = static_cast<float>(randomMod(20) * 0.1 - 6.0);
  child->x = x;
  child->y = y;
  child->groundLine = GROUND_TOP;
  child->energy = -50.0f;
}

void Breeder::interact(ObjectList*) {}

void Breeder::bounds(win32::RECT* rect) {
  int w = images != nullptr ? images[0].width() : 0;
  int h = images != nullptr ? images[0].height() : 0;
  // The box is centred on x and y using half the first frame's size, rounded down: a width of 61
  // gives x-30 to x+30.
  rect->left = static_cast<win32::LONG>(x - static_cast<float>(w / 2));
  rect->top = static_cast<win32::LONG>(y - static_cast<float>(h / 2));
  rect->right = static_cast<win32::LONG>(x + static_cast<float>(w / 2));
  rect->bottom = static_cast<win32::LONG>(y + static_cast<float>(h / 2));
}

int Breeder::hitTest(int px, int py) { return hitTestBounds(px, py); }

// waitingParent must be set, as onDrop checks before calling. The dropped creature's genome goes
// first, and the sound plays only when it was loaded.
void Breeder::completePair(Creature* dropped) {
  Creature* waiting = waitingParent;
  waiting->held = 0;
  waiting->airborne = 1;
  waiting->vx = 1.0f;
  waiting->vy = 0.0f;
  waiting->groundLine = GROUND_TOP;
  parentGenomes[0] = dropped->genome;
  parentGenomes[1] = waiting->genome;
  hatchCounter = 0;
  if (sounds != nullptr && sounds[0] != nullptr) playAtMasterVolume(nullptr, sounds[0]);
  waitingParent = nullptr;
}
