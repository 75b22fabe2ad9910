// The wuzzle: body painted from its genome, jumps, blinks, talks and purrs.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/game_object.h"
#include "creatures/genome.h"
#include "display/sprite_image.h"

class ObjectList;
struct SoundSample;

constexpr int CREATURE_SOUND_COUNT = 24;
constexpr int CREATURE_IMAGE_COUNT = 14;
// Sounds 20 to 23 form the purr pool. All four load purr.wav, so a few creatures can purr at once.
constexpr int PURR_POOL_FIRST = 20;

class Creature : public GameObject {
 public:
  Creature(const Genome& genome, std::int32_t kind, const char* name, ObjectList* prototypeList);
  ~Creature() override;

  // Creatures live side by side in a pool of their own (platform/crt/slot_pool.h).
  static void* operator new(std::size_t size);
  static void operator delete(void* memory, std::size_t size) noexcept;

  void paintBody();
  void draw() override;
  void move() override;
  void think() override;
  void interact(ObjectList* list) override;
  void bounds(win32::RECT* rect) override;
  int hitTest(int x, int y) override;
  virtual int poke(int x, int y);

  // Drifts toward 500 by one each tick, and each poke takes 100. Below 100 the eyes droop. At 50
  // or less the creature neither jumps nor starts a phrase.
  float energy = 300;
  SpriteImage bodyImage;
  std::int32_t airborne = 0;
  // The y a jump lands on; move snaps y back to it.
  std::int32_t groundLine = 284;
  float vy = 0;
  float vx = 0;
  SoundSample* currentSyllable = nullptr;
  SoundSample* purrSample = nullptr;
  std::int32_t talkPos = 0;
  std::int32_t talkPattern = 0;
  // Set to 2 by each syllable. Draw shows the mouth and counts it down on each of those two
  // frames.
  std::int32_t mouthFrames = 0;
  std::int32_t purring = 0;
  std::int32_t purrCounter = 0;
  std::int32_t blinkCountdown = 0;
  std::int32_t held = 0;
  Genome genome;
};
