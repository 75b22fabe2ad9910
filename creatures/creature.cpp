#include "creatures/creature.h"

#include "core/recorded_click.h"
#include "creatures/random.h"
#include "display/recolour.h"
#include "display/sprite_surface.h"
#include "platform/crt/slot_pool.h"
#include "sound/sound_sample.h"

namespace {

// In sound-number order: syllables 0..19, then the purr pool.
const char* const kSoundFiles[CREATURE_SOUND_COUNT] = {
    "dat\\syl0.wav",  "dat\\syl1.wav",  "dat\\syl2.wav",  "dat\\syl3.wav",  "dat\\syl4.wav",
    "dat\\syl5.wav",  "dat\\syl6.wav",  "dat\\syl7.wav",  "dat\\syl8.wav",  "dat\\syl9.wav",
    "dat\\syl10.wav", "dat\\syl11.wav", "dat\\syl12.wav", "dat\\syl13.wav", "dat\\syl14.wav",
    "dat\\syl15.wav", "dat\\syl16.wav", "dat\\syl17.wav", "dat\\syl18.wav", "dat\\syl19.wav",
    "dat\\purr.wav",  "dat\\purr.wav",  "dat\\purr.wav",  "dat\\purr.wav",
};

// In image-number order; pattern n uses image 14 - n.
const char* const kImageFiles[CREATURE_IMAGE_COUNT] = {
    "dat\\blob-base.bmp",  "dat\\eyes-ahead.bmp", "dat\\eyes-left.bmp",  "dat\\eyes-right.bmp",
    "dat\\eyes-half.bmp",  "dat\\eyes-closed.bmp", "dat\\mouth1.bmp",     "dat\\base-mask2.bmp",
    "dat\\base-mask3.bmp", "dat\\base-mask4.bmp", "dat\\base-mask5.bmp", "dat\\base-mask6.bmp",
    "dat\\base-mask7.bmp", "dat\\base-mask8.bmp",
};

}  // namespace

namespace {
// Never destroyed: creatures deleted by static destructors still give back.
SlotPool& creaturePool() {
  static auto* pool = new SlotPool(sizeof(Creature));
  return *pool;
}
}  // namespace

// A class derived from Creature, larger, comes from the heap as usual.
void* Creature::operator new(std::size_t size) {
  return size == sizeof(Creature) ? creaturePool().take() : ::operator new(size);
}

void Creature::operator delete(void* memory, std::size_t size) noexcept {
  if (size == sizeof(Creature)) {
    creaturePool().giveBack(memory);
  } else {
    ::operator delete(memory);
  }
}

Creature::Creature(const Genome& genome, std::int32_t kind, const char* name, ObjectList* prototypeList)
    : GameObject(kind, name, prototypeList), genome(genome) {
  x = 300;
  y = 284;
  groundLine = 284;
  energy = 300;
  blinkCountdown = randomMod(10) + 10;

  if (prototypeList == nullptr) {
    loadKindResources(kSoundFiles, kImageFiles);
    // A click made before the play field existed must not poke anyone.
    clickX = 0;
    clickY = 0;
    clickPending = false;
    return;
  }
  paintBody();
}

Creature::~Creature() {
  // A looping purr would otherwise play on for ever and keep its pool slot.
  if (purring && purrSample != nullptr) stopSound(nullptr, purrSample);
}

void Creature::paintBody() {
  // Without the prototype's base picture there is nothing to paint from.
  if (images == nullptr || images[0].surface() == nullptr) return;
  SpriteImage& base = images[0];
  // The base and the masks are only ever painted from, never drawn, so no draw
  // would bring them back after the display lost their memory.
  reloadIfLost(base.fileName(), base.surface());
  bodyImage.createBlank(base.width(), base.height());
  if (bodyImage.surface() == nullptr) return;
  tintSurface(base.surface(), bodyImage.surface(), genome[0], genome[1], genome[2]);
  const int pattern = patternSelector(genome);
  if (pattern == 0) return;
  SpriteImage& mask = images[patternImageNumber(genome)];
  if (mask.surface() == nullptr) return;
  reloadIfLost(mask.fileName(), mask.surface());
  maskMixSurface(mask.surface(), bodyImage.surface(), base.surface(), genome[4], genome[5], genome[6]);
}

void Creature::interact(ObjectList*) {}

int Creature::hitTest(int px, int py) { return hitTestBounds(px, py); }
