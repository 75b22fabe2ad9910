// The breeder and the rocket in a running world, and the random draws that
// building the world and hatching take, replayed from the same seed.
#include <gtest/gtest.h>

#include <filesystem>

#include "creatures/random.h"
#include "world_fixture.h"

namespace playfield_test {
namespace {

using Machines = WorldFixture;

// Every one of the genome's bytes is set to value, so a hatched child's genome shows which pair it
// came from.
Genome filled(std::uint8_t value) {
  Genome genome;
  genome.bytes.fill(value);
  return genome;
}

// Calm creatures neither jump nor speak for the next 50 ticks.
Creature* calm(Creature* creature) {
  // Energy rises by one per tick, as the next test checks, so from 0 it stays at or below 50 for
  // 50 ticks.
  creature->energy = 0;
  return creature;
}

TEST_F(Machines, FreshWorldDrawsEachGenomeJustBeforeItsCreature) {
  // With no game.dat, startGame builds the fresh population of six.
  std::filesystem::remove("game.dat");
  fake.clock = 4242;
  startGame();
  ASSERT_EQ(creatureList.count(), 6);

  // The game seeds from the fake clock, 4242. Reseeding with the same value replays the draws in
  // order: the prototype's genome and blink countdown, then each creature's genome and countdown
  // in list order.
  seedRandom(4242);
  auto* prototype = static_cast<Creature*>(prototypeList.first());
  Genome expected;
  randomGenome(expected.bytes.data(), GENOME_LENGTH);
  EXPECT_EQ(prototype->genome, expected);
  // randomMod(10) + 10 gives a countdown from 10 to 19.
  EXPECT_EQ(prototype->blinkCountdown, randomMod(10) + 10);
  int index = 0;
  for (NamedObject* object = creatureList.first(); object != nullptr; object = creatureList.next(), ++index) {
    auto* creature = static_cast<Creature*>(object);
    randomGenome(expected.bytes.data(), GENOME_LENGTH);
    EXPECT_EQ(creature->genome, expected) << "creature " << index;
    EXPECT_EQ(creature->blinkCountdown, randomMod(10) + 10) << "creature " << index;
  }
}

TEST_F(Machines, FreshCreaturesNeitherJumpNorSpeakUntilTheirEnergyPassesFifty) {
  std::filesystem::remove("game.dat");
  startGame();
  ASSERT_EQ(creatureList.count(), 6);
  for (int tick = 1; tick <= 50; ++tick) {
    frames(1);
    for (NamedObject* object = creatureList.first(); object != nullptr; object = creatureList.next()) {
      auto* creature = static_cast<Creature*>(object);
      // Energy equals the tick count exactly, so after tick 50 it is 50, not yet past it.
      ASSERT_EQ(creature->energy, static_cast<float>(tick));
      ASSERT_EQ(creature->airborne, 0) << "tick " << tick;
      ASSERT_EQ(creature->talkPattern, 0) << "tick " << tick;
    }
  }
}

TEST_F(Machines, HatchingCrossesThenBuildsTheChildThenDrawsItsLeap) {
  startEmptyWorld();
  Breeder* cage = breeder();
  // Every bit disagrees: the crossover alone takes 176 draws.
  const Genome first = filled(0x00);
  const Genome second = filled(0xff);
  cage->parentGenomes[0] = first;
  cage->parentGenomes[1] = second;
  // think() counts from 29 to 30, and 30 is the count at which this breeder hatches.
  cage->hatchCounter = 29;
  seedRandom(555);
  cage->think();
  ASSERT_EQ(creatureList.count(), 1);
  auto* child = static_cast<Creature*>(creatureList.first());

  // The same seed replays the hatch: the crossover first, then the child's blink countdown, then
  // its leap.
  seedRandom(555);
  Genome expected;
  crossGenomes(first.bytes.data(), second.bytes.data(), expected.bytes.data(), GENOME_LENGTH);
  EXPECT_EQ(child->genome, expected);
  EXPECT_EQ(child->blinkCountdown, randomMod(10) + 10);
  // randomMod(20) * 0.1 - 6.0 gives an upward speed from -6.0 to -4.1.
  EXPECT_EQ(child->vy, static_cast<float>(randomMod(20) * 0.1 - 6.0));
  // The fixed sideways speed and starting energy checked next take no draws, so the state here is
  // the state after the hatch.
  const std::uint32_t afterHatch = randomState();
  EXPECT_EQ(child->vx, -3.0f);
  EXPECT_EQ(child->energy, -50.0f);
  EXPECT_EQ(cage->hatchCounter, 30);

  // Counting on towards rest takes no draws and hatches nothing more.
  cage->think();
  EXPECT_EQ(randomState(), afterHatch);
  EXPECT_EQ(creatureList.count(), 1);
}

TEST_F(Machines, SecondPairDuringAHatchingRestartsItAndOnlyThatPairHatches) {
  startEmptyWorld();
  Creature* a = calm(addCreature(100, 284, 0x11));
  Creature* b = calm(addCreature(200, 284, 0x11));
  Creature* c = calm(addCreature(300, 284, 0x22));
  Creature* d = calm(addCreature(400, 284, 0x22));
  // All four creatures are calm, so none hops off before being carried.
  carry(a, 539, 119);
  carry(b, 539, 119);
  // The count starts at 0 when a pair completes and rises by one per tick.
  frames(10);
  EXPECT_EQ(breeder()->hatchCounter, 10);
  carry(c, 539, 119);
  carry(d, 539, 119);
  // The second pair restarts the count and replaces both parent genomes.
  EXPECT_EQ(breeder()->hatchCounter, 0);
  EXPECT_EQ(breeder()->parentGenomes[0], filled(0x22));
  EXPECT_EQ(breeder()->parentGenomes[1], filled(0x22));
  // Twenty-nine ticks bring the restarted count to 29 with no child yet, and the thirtieth hatches
  // one.
  frames(29);
  EXPECT_EQ(creatureList.count(), 4);
  frames(1);
  ASSERT_EQ(creatureList.count(), 5);
  EXPECT_EQ(static_cast<Creature*>(creatureList.last())->genome, filled(0x22));
  // The first pair's count was abandoned, so no second child follows.
  frames(100);
  EXPECT_EQ(creatureList.count(), 5);
}

TEST_F(Machines, WaitingParentDroppedOnTheBreederAgainPairsWithItself) {
  startEmptyWorld();
  Creature* parent = calm(addCreature(100, 284, 0x3c));
  carry(parent, 539, 119);
  ASSERT_EQ(breeder()->waitingParent, parent);
  // The creature is released as the waiting parent and then taken as the second, so it pairs with
  // its own genome.
  carry(parent, 539, 119);
  EXPECT_EQ(breeder()->waitingParent, nullptr);
  EXPECT_EQ(breeder()->hatchCounter, 0);
  // Released as the waiting one, then dropped as the second one.
  EXPECT_EQ(parent->held, 0);
  EXPECT_EQ(parent->vx, 0.0f);
  EXPECT_EQ(parent->groundLine, 202);
  frames(30);
  ASSERT_EQ(creatureList.count(), 2);
  EXPECT_EQ(static_cast<Creature*>(creatureList.last())->genome, parent->genome);
}

TEST_F(Machines, WaitingParentCarriedElsewhereStillCompletesTheNextPair) {
  startEmptyWorld();
  Creature* parent = calm(addCreature(100, 284, 0x3c));
  Creature* partner = calm(addCreature(300, 284, 0x5a));
  carry(parent, 539, 119);
  carry(parent, 450, 400);
  EXPECT_EQ(breeder()->waitingParent, parent);
  EXPECT_EQ(parent->groundLine, 369);
  frames(5);
  EXPECT_EQ(parent->y, 369.0f);

  carry(partner, 539, 119);
  EXPECT_EQ(breeder()->waitingParent, nullptr);
  EXPECT_EQ(breeder()->hatchCounter, 0);
  EXPECT_EQ(breeder()->parentGenomes[1], parent->genome);
  EXPECT_EQ(parent->held, 0);
  EXPECT_EQ(parent->airborne, 1);
  EXPECT_EQ(parent->vx, 1.0f);
  EXPECT_EQ(parent->vy, 0.0f);
  EXPECT_EQ(parent->groundLine, 202);
}

TEST_F(Machines, OnlyDropsOnTheCagePictureReachTheBreeder) {
  // The cage picture is 80 x 80 around (539, 119): edges count as inside.
  struct Case {
    int x;
    int y;
    bool parked;
  };
  // The 80 by 80 picture spans x 499 to 579 and y 79 to 159. Each false case is one pixel outside
  // an edge: 498, 580, 78 or 160.
  const Case cases[] = {{499, 79, true},   {579, 159, true},  {539, 119, true}, {498, 119, false},
                        {580, 119, false}, {539, 78, false}, {539, 160, false}};
  startEmptyWorld();
  // 1000 is the count in an empty world, and single parked drops never change it.
  EXPECT_EQ(breeder()->hatchCounter, 1000);
  for (const auto& c : cases) {
    Creature* creature = calm(addCreature(100, 284));
    carry(creature, c.x, c.y);
    EXPECT_EQ(breeder()->waitingParent == creature, c.parked) << "drop at " << c.x << ", " << c.y;
    // A parked creature stays held while it waits.
    EXPECT_EQ(creature->held, c.parked ? 1 : 0) << "drop at " << c.x << ", " << c.y;
    // The waiting reference is cleared by hand before the delete, so the breeder never points at a
    // freed creature.
    breeder()->waitingParent = nullptr;
    creatureList.remove(creature);
    delete creature;
  }
  EXPECT_EQ(breeder()->hatchCounter, 1000);
}

TEST_F(Machines, RocketBoundsTravelWithItAndItRefusesPassengersUntilBackAtRest) {
  startEmptyWorld();
  Rocket* ship = rocket();
  win32::RECT box{};
  ship->bounds(&box);
  // At rest the box is 40 wide and 100 tall, from (50, 102) to (90, 202).
  EXPECT_EQ(box.left, 50);
  EXPECT_EQ(box.top, 102);
  EXPECT_EQ(box.right, 90);
  EXPECT_EQ(box.bottom, 202);

  carry(calm(addCreature(300, 284)), 70, 150);
  frames(4);  // lift-off, then lift 1, 3, 6
  ASSERT_EQ(ship->flightState, FLIGHT_RISING);
  EXPECT_EQ(ship->lift, 6);
  ship->bounds(&box);
  // A lift of 6 raises top and bottom by 6, from 102 to 96 and from 202 to 196. The sides do not
  // move.
  EXPECT_EQ(box.top, 96);
  EXPECT_EQ(box.bottom, 196);
  EXPECT_EQ(box.left, 50);
  EXPECT_EQ(box.right, 90);

  // A hundred ticks bound the climb, so a rocket that never stops fails the test instead of
  // hanging it.
  for (int up = 0; ship->flightState == FLIGHT_RISING; ++up) {
    ASSERT_LT(up, 100) << "the rocket never stops rising";
    frames(1);
  }
  frames(1);
  ASSERT_EQ(ship->flightState, FLIGHT_RETURNING);
  EXPECT_EQ(ship->lift, -28);  // from -50 at climb speed 21.5
  ship->bounds(&box);
  // A lift of -28 puts the box 28 pixels below rest: 102 + 28 = 130.
  EXPECT_EQ(box.top, 130);
  EXPECT_EQ(box.bottom, 230);
  // On the returning rocket: a plain drop.
  Creature* late = calm(addCreature(400, 284));
  carry(late, 70, 150);
  EXPECT_TRUE(inPlay(late));
  EXPECT_EQ(ship->passenger, nullptr);
  EXPECT_EQ(late->held, 0);
  EXPECT_EQ(late->groundLine, 202);
}

TEST_F(Machines, WhereBreederAndRocketOverlapTheBreederTakesTheDrop) {
  startEmptyWorld();
  Rocket* ship = rocket();
  // Moving the rocket onto the cage centre makes both targets contain the drop point.
  ship->x = 539.0f;
  ship->y = 119.0f;
  Creature* creature = calm(addCreature(100, 284));
  carry(creature, 539, 119);
  EXPECT_EQ(breeder()->waitingParent, creature);
  EXPECT_EQ(ship->passenger, nullptr);
  EXPECT_TRUE(inPlay(creature));
}

TEST_F(Machines, RightPressWhileCarryingStartsANewPickUpAndFreezesTheFirst) {
  startEmptyWorld();
  Creature* first = calm(addCreature(100, 284));
  Creature* second = calm(addCreature(300, 284));
  send(win32::WM_RBUTTONDOWN, 100, 254);
  send(win32::WM_MOUSEMOVE, 150, 100);
  ASSERT_EQ(arcade->heldCreature, first);
  // The release was never seen: the next press picks anew.
  send(win32::WM_RBUTTONDOWN, 300, 254);
  EXPECT_EQ(arcade->heldCreature, second);
  send(win32::WM_MOUSEMOVE, 320, 150);
  send(win32::WM_RBUTTONUP, 320, 150);
  EXPECT_EQ(second->held, 0);
  EXPECT_EQ(first->held, 1);
  frames(20);
  EXPECT_EQ(first->x, 150.0f);
  EXPECT_EQ(first->y, 100.0f);
  EXPECT_EQ(first->airborne, 0);
  EXPECT_EQ(second->y, 202.0f);
}

}  // namespace
}  // namespace playfield_test
