// Physics and behaviour of a creature without pictures or sounds (its
// prototype is missing), so only its own state and the random draws show.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "core/object_list.h"
#include "creatures/creature.h"
#include "creatures/random.h"
#include "seed_search.h"

namespace {

using creature_test::seedWhere;

// A creature of a world whose prototype list lacks "WUZZLE".
class Bare : public ::testing::Test {
 protected:
  // Each test gets a fresh creature whose prototype list is empty, so it has no pictures or sounds
  // to use, and the tests check that speech, blinking and purring still run with null samples.
  Creature creature{Genome{}, KIND_CREATURE, "WUZZLE", &noPrototypes};

 private:
  // Static, so it exists before the creature member above is constructed with its address, even
  // though it is declared after it.
  static inline ObjectList noPrototypes;
};

TEST(CreatureConstruction, StartsOnTheMiddleLineAndDrawsItsFirstBlink) {
  ObjectList none;
  seedRandom(1);  // first draw 41
  Creature creature(Genome{}, KIND_CREATURE, "WUZZLE", &none);
  EXPECT_EQ(creature.x, 300.0f);
  EXPECT_EQ(creature.y, 284.0f);
  EXPECT_EQ(creature.groundLine, 284);
  EXPECT_EQ(creature.energy, 300.0f);
  EXPECT_EQ(creature.blinkCountdown, 11);
  // Seed 1's second draw, so matching it proves that the constructor took only the first.
  EXPECT_EQ(randomDraw(), 18467);  // exactly one draw was made
  EXPECT_EQ(creature.airborne, 0);
  EXPECT_EQ(creature.talkPattern, 0);
  EXPECT_EQ(creature.purring, 0);
  EXPECT_EQ(creature.currentSyllable, nullptr);
  EXPECT_EQ(creature.purrSample, nullptr);
  EXPECT_EQ(creature.images, nullptr);
  EXPECT_EQ(creature.kind(), KIND_CREATURE);
}

TEST_F(Bare, MoveFollowsGravityLandingAndWalls) {
  struct Case {
    const char* what;
    float x, y, vx, vy;
    int groundLine;
    float endX, endY, endVx, endVy;
    int airborne;
  } cases[] = {
      {"lands on its line", 300, 283.5f, 0, 1, 284, 300, 284, 0, 1.4f, 0},
      {"dropped below its line", 300, 400, 0, 0, 369, 300, 369, 0, 0.4f, 0},
      {"rising below the line goes on", 300, 400, 0, -5, 369, 300, 395, 0, -4.6f, 1},
      {"right wall", 639, 100, 3, -5, 284, 640, 95, -3, -4.6f, 1},
      {"left wall", 1, 100, -2, -5, 284, 0, 95, 2, -4.6f, 1},
      {"wall in the landing tick", 639, 283.5f, 3, 1, 284, 640, 284, -3, 1.4f, 0},
  };
  for (const Case& c : cases) {
    creature.x = c.x;
    creature.y = c.y;
    creature.vx = c.vx;
    creature.vy = c.vy;
    creature.groundLine = c.groundLine;
    // Every case starts in the air, since move acts only on airborne creatures.
    creature.airborne = 1;
    creature.move();
    EXPECT_FLOAT_EQ(creature.x, c.endX) << c.what;
    EXPECT_FLOAT_EQ(creature.y, c.endY) << c.what;
    EXPECT_FLOAT_EQ(creature.vx, c.endVx) << c.what;
    EXPECT_FLOAT_EQ(creature.vy, c.endVy) << c.what;
    EXPECT_EQ(creature.airborne, c.airborne) << c.what;
  }
}

TEST_F(Bare, MoveDoesNothingOnTheGroundOrWhileHeld) {
  // held 0 with airborne 0 is a free creature standing; held 1 with airborne 1 is one held in
  // mid-air. Neither moves, and neither gains gravity.
  for (int held : {0, 1}) {
    creature.x = 10;
    creature.y = 50;
    creature.vx = 2;
    creature.vy = 3;
    creature.held = held;
    creature.airborne = held;  // held in the air, or standing free
    creature.move();
    EXPECT_EQ(creature.x, 10.0f);
    EXPECT_EQ(creature.y, 50.0f);
    EXPECT_EQ(creature.vy, 3.0f);
  }
}

// Every jump an energy level can produce, over many seeds that jump at once.
void expectJumpRange(float energy, const std::set<float>& vys, const std::set<float>& vxs) {
  // A local creature, so each energy level starts from fresh state.
  ObjectList none;
  Creature creature(Genome{}, KIND_CREATURE, "WUZZLE", &none);
  std::set<float> seenVy, seenVx;
  // The jump chance is 10 in (1000 - energy): 10 in 600 at energy 400, 750 at 250 and 920 at 80,
  // so livelier creatures jump more often.
  const int modulus = 1000 - static_cast<int>(energy);
  // Stops as soon as both sets are complete, or after 200000 seeds; a value never seen then shows
  // up in the set comparison.
  for (std::uint32_t seed = 1; seed < 200000 && (seenVy.size() < vys.size() || seenVx.size() < vxs.size()); ++seed) {
    // Peeks at the first draw and skips seeds that would not jump, so only jumping seeds reach
    // think.
    if (creature_test::peekDraws(seed, 1)[0] % modulus >= 10) continue;
    seedRandom(seed);
    // Energy and airborne are reset on each pass because think drifts energy by one and a jump
    // leaves the creature in the air.
    creature.energy = energy;
    creature.airborne = 0;
    creature.think();
    ASSERT_EQ(creature.airborne, 1) << "seed " << seed;
    seenVy.insert(creature.vy);
    seenVx.insert(creature.vx);
  }
  EXPECT_EQ(seenVy, vys) << "energy " << energy;
  EXPECT_EQ(seenVx, vxs) << "energy " << energy;
}

// At 400, vy spans -9..-5 and vx spans -3..3 in whole steps; energy 250 halves both ranges and 80
// quarters them.
TEST(CreatureJump, RangesShrinkWithLowEnergy) {
  expectJumpRange(400, {-9, -8, -7, -6, -5}, {-3, -2, -1, 0, 1, 2, 3});
  expectJumpRange(250, {-4.5f, -4, -3.5f, -3, -2.5f}, {-1.5f, -1, -0.5f, 0, 0.5f, 1, 1.5f});
  expectJumpRange(80, {-2.25f, -2, -1.75f, -1.5f, -1.25f}, {-0.75f, -0.5f, -0.25f, 0, 0.25f, 0.5f, 0.75f});
}

// With the decision draw d0 below 10 in 600, d1 % 5 + 5 gives the upward speed and d2 % 7 - 3 the
// sideways speed, drawn in that order; for example, d1 = 12 gives vy -7.
TEST_F(Bare, JumpDrawsDecisionThenHeightThenSideways) {
  creature.energy = 400;  // modulus 600
  const std::uint32_t seed = seedWhere(3, [](const std::vector<int>& d) { return d[0] % 600 < 10; });
  const std::vector<int> draws = creature_test::peekDraws(seed, 3);
  seedRandom(seed);
  creature.think();
  EXPECT_EQ(creature.vy, -static_cast<float>(draws[1] % 5 + 5));
  EXPECT_EQ(creature.vx, static_cast<float>(draws[2] % 7 - 3));
}

// At energy 50 think makes no draw at all. From 51 up it draws the jump chance (below 10) and the
// speech chance (below 6), both out of 949 at 51, and this seed makes both fail.
TEST_F(Bare, EnergyFiftyDrawsNothingFiftyOneDrawsForJumpAndSpeech) {
  seedWhere(2, [](const std::vector<int>& d) { return d[0] % 949 >= 10 && d[1] % 949 >= 6; });
  const std::uint32_t start = randomState();
  creature.energy = 50;
  creature.think();
  EXPECT_EQ(randomState(), start);
  EXPECT_EQ(creature.energy, 51.0f);  // drifted toward rest

  const std::uint32_t before = randomState();
  creature.think();  // at 51 both chances are drawn, neither comes up
  const std::uint32_t after = randomState();
  // Replays two draws from the saved state to show that think consumed exactly two.
  seedRandom(before);
  randomDraw();
  randomDraw();
  EXPECT_EQ(after, randomState());
  EXPECT_EQ(creature.airborne, 0);
  EXPECT_EQ(creature.talkPattern, 0);
}

// Energy moves one step toward 500 on each tick, from either side and from below zero, and stays
// at 500 once there; 499.5 is left unchanged.
TEST_F(Bare, LivelinessDriftsTowardFiveHundred) {
  struct Case {
    float before, after;
  } cases[] = {{-20, -19}, {300, 301}, {499, 500}, {500, 500}, {501, 500}, {800, 799}, {499.5f, 499.5f}};
  for (const Case& c : cases) {
    creature.energy = c.before;
    creature.airborne = 1;  // keeps jump draws out of the way
    creature.think();
    EXPECT_FLOAT_EQ(creature.energy, c.after) << c.before;
  }
}

// A held creature's think changes nothing: no draws, no energy drift, no purr countdown and no
// jump.
TEST_F(Bare, HeldCreatureDoesNotThinkAtAll) {
  creature.held = 1;
  creature.energy = 400;
  creature.purrCounter = 50;
  creature.purring = 1;
  const std::uint32_t start = randomState();
  for (int i = 0; i < 100; ++i) creature.think();
  EXPECT_EQ(randomState(), start);
  EXPECT_EQ(creature.energy, 400.0f);
  EXPECT_EQ(creature.purrCounter, 50);
  EXPECT_EQ(creature.purring, 1);
  EXPECT_EQ(creature.airborne, 0);
}

// With no syllable samples, each think advances the phrase by one position and sets the mouth open
// for two frames, so phrase 1 visits positions 0 to 4 and then ends.
TEST_F(Bare, MissingSyllablesRunOnePerTickWithTheMouthOpen) {
  creature.energy = 400;
  creature.airborne = 1;  // no jump draws
  // The phrase chance comes up and the third draw picks phrase 1 (k = 0).
  seedWhere(2, [](const std::vector<int>& d) { return d[0] % 600 < 6 && d[1] % 3 == 0; });
  creature.think();
  ASSERT_EQ(creature.talkPattern, 1);
  std::vector<int> positions{creature.talkPos};
  while (creature.talkPattern != 0) {
    EXPECT_EQ(creature.mouthFrames, 2);
    EXPECT_EQ(creature.currentSyllable, nullptr);
    creature.think();
    if (creature.talkPattern != 0) positions.push_back(creature.talkPos);
    // Stops the test if a phrase never ends.
    ASSERT_LT(positions.size(), 10u);
  }
  EXPECT_EQ(positions, (std::vector<int>{0, 1, 2, 3, 4}));
}

// Phrases 1, 2 and 3 start at positions 0, 5 and 9 and last 5, 4 and 3 positions, so together they
// cover positions 0 to 11.
TEST_F(Bare, PhraseStartsAtItsFirstPosition) {
  struct Case {
    int k, pattern, firstPos, positions;
  } cases[] = {{0, 1, 0, 5}, {1, 2, 5, 4}, {2, 3, 9, 3}};
  for (const Case& c : cases) {
    creature.energy = 400;
    creature.airborne = 1;
    creature.talkPattern = 0;
    seedWhere(2, [&](const std::vector<int>& d) { return d[0] % 600 < 6 && d[1] % 3 == c.k; });
    creature.think();
    EXPECT_EQ(creature.talkPattern, c.pattern);
    EXPECT_EQ(creature.talkPos, c.firstPos);
    // The think that started the phrase already spoke its first position.
    int spoken = 1;
    while (creature.talkPattern != 0 && spoken < 20) {
      creature.think();
      if (creature.talkPattern != 0) ++spoken;
    }
    EXPECT_EQ(spoken, c.positions) << "phrase " << c.pattern;
  }
}

// The counter drops by one per think while positive. A start draw is made only when the counter is
// still above 30 after the step, and an end draw only while purring and below 30; a draw with d %
// 20 == 0 starts or ends the purr.
TEST_F(Bare, PurrCounterStartsAndEndsASilentPurr) {
  creature.energy = 0;  // below the jump and speech threshold: only purr draws
  creature.purrCounter = 30;
  const std::uint32_t start = randomState();
  creature.think();  // 29: not above 30, no draw
  EXPECT_EQ(creature.purrCounter, 29);
  EXPECT_EQ(randomState(), start);

  creature.purrCounter = 32;
  seedWhere(1, [](const std::vector<int>& d) { return d[0] % 20 == 0; });
  creature.think();
  EXPECT_EQ(creature.purrCounter, 31);
  EXPECT_EQ(creature.purring, 1);
  // Without a purr sample, the purr exists only as state.
  EXPECT_EQ(creature.purrSample, nullptr);

  seedWhere(1, [](const std::vector<int>& d) { return d[0] % 20 == 0; });
  creature.think();  // 30: not yet below 30, no draw
  EXPECT_EQ(creature.purring, 1);
  creature.think();  // 29: the drawn chance ends the purr
  EXPECT_EQ(creature.purring, 0);
  EXPECT_EQ(creature.purrCounter, 29);

  // At zero and not purring, the counter stays put and nothing is drawn.
  creature.purrCounter = 0;
  const std::uint32_t idle = randomState();
  creature.think();
  EXPECT_EQ(creature.purrCounter, 0);
  EXPECT_EQ(randomState(), idle);
}

// While purring, the counter keeps falling past zero, and a failed end draw leaves the purr
// running.
TEST_F(Bare, PurringGoesOnBelowZeroUntilItEnds) {
  creature.energy = 0;
  creature.purring = 1;
  creature.purrCounter = 0;
  seedWhere(1, [](const std::vector<int>& d) { return d[0] % 20 != 0; });
  creature.think();
  EXPECT_EQ(creature.purrCounter, -1);
  EXPECT_EQ(creature.purring, 1);
}

// Energies of 1000 and above make the 1000 - energy jump modulus zero or negative, NaN compares
// false everywhere, and phrase numbers, positions and counters are pushed outside their ranges.
// Fifty thinks must finish and leave talkPattern within 0..3.
TEST_F(Bare, DamagedStateNeverTraps) {
  struct Case {
    float energy;
    int talkPattern, talkPos, purrCounter;
  } cases[] = {
      {1000, 0, 0, 0},     {1000.5f, 0, 0, 0},   {5000, 0, 0, 0},   {NAN, 0, 0, 0},
      {400, 7, 0, 0},      {400, -1, 3, 0},      {400, 1, 99, 0},   {400, 2, -50, 0},
      {0, 0, 0, INT32_MIN}, {0, 0, 0, INT32_MAX},
  };
  for (const Case& c : cases) {
    creature.energy = c.energy;
    creature.talkPattern = c.talkPattern;
    creature.talkPos = c.talkPos;
    creature.purrCounter = c.purrCounter;
    // Only the lowest-counter case starts out purring, so its countdown runs on from the lowest
    // int value.
    creature.purring = c.purrCounter == INT32_MIN;
    creature.airborne = 0;
    for (int i = 0; i < 50; ++i) creature.think();
    EXPECT_GE(creature.talkPattern, 0);
    EXPECT_LE(creature.talkPattern, 3);
  }
}

}  // namespace
