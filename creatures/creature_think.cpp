// Behaviour per tick: jumps, speech, liveliness drift and purring.
#include <climits>

#include "core/truncate.h"
#include "creatures/creature.h"
#include "creatures/random.h"
#include "sound/sound_sample.h"

namespace {

constexpr float RESTING_ENERGY = 500;
constexpr float ACTIVE_ENERGY = 50;
constexpr int FIRST_SYLLABLE_BYTE = 7;
constexpr int PURR_POOL_SIZE = 4;

// Phrase k (1..3): first and last position among the syllable bytes.
constexpr int PHRASE_FIRST[3] = {0, 5, 9};
constexpr int PHRASE_LAST[3] = {4, 8, 11};

// One draw against the liveliness: the livelier, the smaller the modulus.
int drawAgainstLiveliness(float energy) {
  const int draw = randomDraw();
  const std::int64_t modulus = 1000 - static_cast<std::int64_t>(truncateToInt(energy));
  // Energy of exactly 1000 would leave nothing to divide by; the draw stands.
  return modulus == 0 ? draw : static_cast<int>(draw % modulus);
}

SoundSample* soundAt(const Creature& creature, int number) {
  return creature.sounds == nullptr ? nullptr : creature.sounds[number];
}

// A missing sample, or one whose status cannot be read, is not to be taken.
bool isPlaying(SoundSample* sample) {
  const SampleStatus status = sampleStatus(sample);
  return !status.readable || status.playing;
}

void decideJump(Creature& creature) {
  if (drawAgainstLiveliness(creature.energy) >= 10) return;
  creature.airborne = 1;
  creature.vy = -static_cast<float>(randomMod(5) + 5);
  creature.vx = static_cast<float>(randomMod(7) - 3);
  // Drowsier creatures hop lower and shorter.
  if (creature.energy < 300) {
    creature.vy /= 2;
    creature.vx /= 2;
  }
  if (creature.energy < 100) {
    creature.vy /= 2;
    creature.vx /= 2;
  }
}

void startSyllable(Creature& creature) {
  const int byte = FIRST_SYLLABLE_BYTE + creature.talkPos;
  SoundSample* sample = nullptr;
  if (byte >= FIRST_SYLLABLE_BYTE && byte < GENOME_LENGTH) {
    sample = soundAt(creature, syllableOf(creature.genome[byte]));
  }
  // A missing syllable is silent and counts as finished; the mouth still moves.
  if (sample != nullptr) {
    sample->loop = 0;
    playAtMasterVolume(nullptr, sample);
    sample->frequency = voiceValue(creature.genome) + 250;
    applyFrequency(sample);
  }
  creature.mouthFrames = 2;
  creature.currentSyllable = sample;
}

void speak(Creature& creature) {
  if (creature.talkPattern == 0) {
    if (creature.energy <= ACTIVE_ENERGY) return;
    if (drawAgainstLiveliness(creature.energy) >= 6) return;
    const int phrase = randomMod(3);
    creature.talkPattern = phrase + 1;
    creature.talkPos = PHRASE_FIRST[phrase];
    startSyllable(creature);
    return;
  }
  if (creature.currentSyllable != nullptr && isPlaying(creature.currentSyllable)) return;
  if (creature.talkPattern < 1 || creature.talkPattern > 3) {
    creature.talkPattern = 0;  // not a phrase we know: fall silent
    return;
  }
  if (creature.talkPos >= PHRASE_FIRST[creature.talkPattern - 1] &&
      creature.talkPos < PHRASE_LAST[creature.talkPattern - 1]) {
    creature.talkPos += 1;
    startSyllable(creature);
  } else {
    creature.talkPattern = 0;
  }
}

void driftLiveliness(Creature& creature) {
  if (creature.energy < RESTING_ENERGY) creature.energy += 1;
  if (creature.energy > RESTING_ENERGY) creature.energy -= 1;
}

void startPurring(Creature& creature) {
  creature.purring = 1;
  for (int i = 0; i < PURR_POOL_SIZE; ++i) {
    SoundSample* sample = soundAt(creature, PURR_POOL_FIRST + i);
    creature.purrSample = sample;
    // A missing pool sample is passed over; if none is free the purr is silent.
    if (sample == nullptr || isPlaying(sample)) continue;
    sample->loop = 1;
    playAtMasterVolume(nullptr, sample);
    sample->frequency = voiceValue(creature.genome);
    applyFrequency(sample);
    return;
  }
}

void purr(Creature& creature) {
  if (creature.purrCounter <= 0 && !creature.purring) return;
  if (creature.purrCounter > INT32_MIN) creature.purrCounter -= 1;
  if (creature.purring) {
    if (creature.purrCounter < 30 && randomMod(20) == 0) {
      creature.purring = 0;
      if (creature.purrSample != nullptr) stopSound(nullptr, creature.purrSample);
      creature.purrSample = nullptr;
    }
  } else if (creature.purrCounter > 30 && randomMod(20) == 0) {
    startPurring(creature);
  }
}

}  // namespace

void Creature::think() {
  if (held) return;
  if (!airborne && energy > ACTIVE_ENERGY) decideJump(*this);
  speak(*this);
  driftLiveliness(*this);
  purr(*this);
}
