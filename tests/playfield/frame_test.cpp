/*
 * Checks what frames of the playfield do to worlds built by WorldFixture. startEmptyWorld gives an
 * empty field, addCreature places a creature, carry takes one to a point, and frames(n) runs n
 * frames. The tests then read the creature list, the breeder, the rocket and the save file
 * directly to see thinking order, clicks, hatching, crossing, rocket flights and saving.
 */
#include <gtest/gtest.h>

#include "world_fixture.h"

namespace playfield_test {
namespace {

using Frame = WorldFixture;

TEST_F(Frame, ObjectAskingToGoIsRemovedAfterItsThinkAndOthersKeepTheirOrder) {
  startEmptyWorld();
  Creature* a = addCreature(100, 284);
  Creature* b = addCreature(300, 284);
  Creature* c = addCreature(500, 284);
  // The flag is set before the frame, so b is taken out after its think while a and c keep their
  // order.
  b->removeMe = 1;
  frames(1);
  ASSERT_EQ(creatureList.count(), 2);
  EXPECT_EQ(creatureList.first(), a);
  EXPECT_EQ(creatureList.next(), c);
}

TEST_F(Frame, ClickPokesOnlyTheTopmostCreatureAndIsNotKept) {
  startEmptyWorld();
  Creature* under = addCreature(300, 284);
  Creature* over = addCreature(310, 284);
  // Both creatures cover 305, 254. The one added later counts as topmost, and only it loses 100
  // energy.
  clickX = 305;
  clickY = 254;
  clickPending = true;
  frames(1);
  EXPECT_FALSE(clickPending);
  EXPECT_EQ(over->energy, under->energy - 100);

  // A click on empty ground is dropped, not saved for a later frame.
  clickX = 600;
  clickY = 20;
  clickPending = true;
  frames(1);
  // A creature added at 600, 50 after the dropped click still shows no 100-energy poke a frame
  // later.
  Creature* late = addCreature(600, 50);
  frames(1);
  EXPECT_EQ(late->energy, 301.0f);
}

TEST_F(Frame, HatchedChildThinksInItsHatchingFrameBeforeItIsFirstMoved) {
  startEmptyWorld();
  Creature* first = addCreature(100, 284, 0x3c);
  Creature* second = addCreature(200, 284, 0x5a);
  carry(first, 539, 119);
  carry(second, 539, 119);
  // The counter is 0 once the second parent is in. 29 frames bring it to 29 with no child, and the
  // 30th frame hatches one.
  ASSERT_EQ(breeder()->hatchCounter, 0);
  frames(29);
  EXPECT_EQ(breeder()->hatchCounter, 29);
  ASSERT_EQ(creatureList.count(), 2);
  frames(1);
  ASSERT_EQ(creatureList.count(), 3);
  auto* child = static_cast<Creature*>(creatureList.last());
  // Built with energy -50, then one think: -49; not moved yet.
  EXPECT_EQ(child->energy, -49.0f);
  EXPECT_EQ(child->x, 539.0f);
  EXPECT_EQ(child->y, 119.0f);
  EXPECT_EQ(child->airborne, 1);
  EXPECT_EQ(child->vx, -3.0f);
  EXPECT_GE(child->vy, -6.0f);
  EXPECT_LE(child->vy, -4.09f);
  EXPECT_EQ(child->groundLine, 202);
  frames(1);
  // One frame applies vx -3: 539 - 3 = 536.
  EXPECT_EQ(child->x, 536.0f);
}

TEST_F(Frame, BreederCrossesTheSecondDropFirstAndKeepsBitsBothParentsShare) {
  startEmptyWorld();
  Creature* waiting = addCreature(100, 284, 0x3c);
  Creature* dropped = addCreature(200, 284, 0x5a);
  carry(waiting, 539, 119);
  // With one parent in, it waits held inside the breeder yet stays in play, and the counter reads
  // 1000.
  EXPECT_EQ(breeder()->waitingParent, waiting);
  EXPECT_EQ(waiting->held, 1);
  EXPECT_EQ(arcade->heldCreature, nullptr);
  EXPECT_TRUE(inPlay(waiting));
  EXPECT_EQ(breeder()->hatchCounter, 1000);

  carry(dropped, 539, 119);
  Breeder* cage = breeder();
  EXPECT_EQ(cage->waitingParent, nullptr);
  // The parent dropped second is crossed first.
  EXPECT_EQ(cage->parentGenomes[0], dropped->genome);
  EXPECT_EQ(cage->parentGenomes[1], waiting->genome);
  EXPECT_EQ(waiting->held, 0);
  EXPECT_EQ(waiting->airborne, 1);
  EXPECT_EQ(waiting->vx, 1.0f);
  EXPECT_EQ(waiting->groundLine, 202);
  EXPECT_EQ(dropped->held, 0);
  EXPECT_EQ(dropped->vx, 0.0f);
  EXPECT_EQ(dropped->groundLine, 202);

  frames(30);
  auto* child = static_cast<Creature*>(creatureList.last());
  ASSERT_NE(child, dropped);
  for (int i = 0; i < GENOME_LENGTH; ++i) {
    // The parents differ wherever 0x3c ^ 0x5a = 0x66 has a bit. ~0x66 = 0x99 marks the shared
    // bits, and each child byte must carry 0x3c & 0x99 = 0x18 there.
    std::uint8_t agreed = static_cast<std::uint8_t>(~(0x3c ^ 0x5a));
    EXPECT_EQ(child->genome[i] & agreed, 0x3c & agreed) << "byte " << i;
  }
  frames(1000);
  // A thousand frames after hatching, the counter reads 1000 again.
  EXPECT_EQ(breeder()->hatchCounter, 1000);
}

TEST_F(Frame, RocketFliesTwentyTwoTicksUpAndThreeBack) {
  startEmptyWorld();
  Creature* passenger = addCreature(300, 284);
  Creature* stayer = addCreature(400, 284);
  Rocket* ship = rocket();
  EXPECT_EQ(ship->x, 70.0f);
  EXPECT_EQ(ship->y, 152.0f);
  // Taking a creature to the idle rocket boards it: the creature leaves play and nothing is held.
  carry(passenger, 70, 150);
  EXPECT_FALSE(inPlay(passenger));
  EXPECT_EQ(ship->passenger, passenger);
  EXPECT_EQ(arcade->heldCreature, nullptr);

  frames(1);
  ASSERT_EQ(ship->flightState, FLIGHT_RISING);
  // Busy rockets refuse passengers: this is a plain drop.
  carry(stayer, 70, 150);
  EXPECT_TRUE(inPlay(stayer));
  EXPECT_EQ(stayer->groundLine, 202);

  int up = 0;
  // The loops stop at 100, so a state that never changes fails the count instead of hanging the
  // test.
  while (ship->flightState == FLIGHT_RISING && up < 100) {
    frames(1);
    ++up;
  }
  // After the first frame the rocket rises for 22 frames, and then the passenger is gone. It
  // returns over 3 frames and ends idle with no lift.
  EXPECT_EQ(up, 22);
  EXPECT_EQ(ship->passenger, nullptr);
  int back = 0;
  while (ship->flightState == FLIGHT_RETURNING && back < 100) {
    frames(1);
    ++back;
  }
  EXPECT_EQ(back, 3);
  EXPECT_EQ(ship->lift, 0);
  EXPECT_EQ(ship->flightState, FLIGHT_IDLE);
}

TEST_F(Frame, PassengerNotYetLaunchedGoesWithTheRocketAndIsNotSaved) {
  startEmptyWorld();
  Creature* passenger = addCreature(300, 284, 0x11);
  addCreature(400, 284, 0x22);
  carry(passenger, 70, 150);
  // No frame ran after boarding, so the rocket never launched. The save must leave out the 0x11
  // creature and keep the 0x22 one.
  stopGame();
  std::string saved = readText("game.dat");
  EXPECT_EQ(saved.find("11 11"), std::string::npos);
  EXPECT_NE(saved.find("22 22"), std::string::npos);
}

}  // namespace
}  // namespace playfield_test
