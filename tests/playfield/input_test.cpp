/*
 * Mouse and key input in the arcade mode is driven here the way the window would deliver it, and
 * the tests check how the creature list and the mode respond. A right press takes the creature
 * under the cursor. A release drops it onto one of three ground lines chosen by height, or hands
 * it to the breeder or the rocket. Delete marks a creature for removal, S and L export and import
 * egg files through the fake file dialog, and F1 pushes the help mode. Every test starts from an
 * empty world and steps it with frames() wherever removals or falls must take effect.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "playfield/population_file.h"
#include "world_fixture.h"

namespace playfield_test {
namespace {

using Input = WorldFixture;

TEST_F(Input, DropHeightChoosesTheGroundLine) {
  struct Case {
    int y;
    std::int32_t groundLine;
  };
  // Drops at or above 202 land on 202, and -5 is above the window. Drops from 203 to 284 land on
  // 284, and anything lower lands on 369. For example, y = 203 is one pixel below the top line, so
  // the creature falls to 284.
  const Case cases[] = {{202, 202}, {203, 284}, {284, 284}, {285, 369}, {479, 369}, {-5, 202}};
  startEmptyWorld();
  for (const auto& c : cases) {
    // A fresh creature per case, removed and deleted at the end of the iteration, keeps the list
    // at one creature, so earlier cases cannot be picked up instead.
    Creature* creature = addCreature(300, 284);
    carry(creature, 300, c.y);
    EXPECT_EQ(creature->groundLine, c.groundLine) << "drop at y = " << c.y;
    EXPECT_EQ(creature->held, 0);
    EXPECT_EQ(creature->airborne, 1);
    // No frames run here, so the creature still hangs at the drop height, airborne, until later
    // ticks move it down.
    EXPECT_EQ(creature->y, static_cast<float>(c.y));
    EXPECT_EQ(arcade->heldCreature, nullptr);
    creatureList.remove(creature);
    delete creature;
  }
}

TEST_F(Input, PickUpTakesTheTopCreatureAndDeleteMarksTheOneUnderneath) {
  startEmptyWorld();
  Creature* under = addCreature(300, 284);
  Creature* over = addCreature(310, 284);
  // The press at x 305 overlaps both creatures, and the one added later is taken.
  send(win32::WM_RBUTTONDOWN, 305, 250);
  EXPECT_EQ(arcade->heldCreature, over);
  EXPECT_EQ(over->held, 1);
  EXPECT_EQ(mouseButtons, 2);
  // The held creature is skipped, so Delete reaches the creature beneath the cursor.
  key(win32::VK_DELETE);
  EXPECT_EQ(under->removeMe, 1);
  EXPECT_EQ(over->removeMe, 0);
}

TEST_F(Input, RightPressOnEmptyGroundHoldsNothing) {
  startEmptyWorld();
  Creature* creature = addCreature(300, 284);
  // The press at (20, 450) is far from the creature at (300, 284), so nothing is held and the
  // release has nothing to drop.
  send(win32::WM_RBUTTONDOWN, 20, 450);
  EXPECT_EQ(arcade->heldCreature, nullptr);
  send(win32::WM_RBUTTONUP, 20, 450);
  EXPECT_EQ(creature->airborne, 0);
  EXPECT_EQ(mouseButtons, 0);
}

TEST_F(Input, ReferencesAreClearedWhenTheirCreatureLeavesPlay) {
  startEmptyWorld();
  // The held creature is deleted.
  Creature* held = addCreature(300, 284);
  // The press lands 30 pixels above the creature's ground line, inside its picture.
  send(win32::WM_RBUTTONDOWN, 300, 254);
  key(win32::VK_DELETE);
  // Marked creatures leave play on the next tick, and the held reference must be cleared then.
  frames(1);
  EXPECT_FALSE(inPlay(held));
  EXPECT_EQ(arcade->heldCreature, nullptr);

  // The waiting parent is deleted where it waits.
  Creature* waiting = addCreature(100, 284);
  // Dropped on the cage picture centred at (539, 119), the creature parks there as the waiting
  // parent.
  carry(waiting, 539, 119);
  ASSERT_EQ(breeder()->waitingParent, waiting);
  // A mouse move without a press only places the cursor over the parked creature for Delete.
  send(win32::WM_MOUSEMOVE, 539, 100);
  key(win32::VK_DELETE);
  frames(1);
  EXPECT_EQ(breeder()->waitingParent, nullptr);

  // The waiting parent is picked up again and sent off in the rocket.
  Creature* traveller = addCreature(100, 284);
  carry(traveller, 539, 119);
  ASSERT_EQ(breeder()->waitingParent, traveller);
  send(win32::WM_RBUTTONDOWN, 539, 100);
  ASSERT_EQ(arcade->heldCreature, traveller);
  // The release at (70, 150) falls inside the rocket's box, x 50 to 90 and y 102 to 202, which
  // takes the creature as passenger.
  send(win32::WM_RBUTTONUP, 70, 150);
  EXPECT_EQ(rocket()->passenger, traveller);
  EXPECT_EQ(breeder()->waitingParent, nullptr);

  // A later pair does not touch any of them.
  Creature* a = addCreature(200, 284);
  Creature* b = addCreature(400, 284);
  carry(a, 539, 119);
  carry(b, 539, 119);
  // A complete pair restarts the hatch count at 0.
  EXPECT_EQ(breeder()->hatchCounter, 0);
  // Forty ticks run past the hatch at count 30 while the deleted and departed creatures are gone.
  frames(40);
}

TEST_F(Input, ExportedCreatureLeavesButACancelledOneIsLetGo) {
  startEmptyWorld();
  Creature* exported = addCreature(300, 284, 0xab);
  Creature* cancelled = addCreature(500, 284);
  // With nothing held, S opens no dialog.
  key('S');
  EXPECT_TRUE(fake.dialogRequests.empty());

  // The answer is queued before the dialog is asked for. The name is cut at its first point, so
  // the file written is fluffy.egg.
  fake.dialogAnswers.push_back((folder / "fluffy.old").string());
  send(win32::WM_RBUTTONDOWN, 300, 254);
  key('S');
  ASSERT_EQ(fake.dialogRequests.size(), 1u);
  EXPECT_EQ(fake.dialogRequests[0].kind, host::DialogKind::Save);
  EXPECT_EQ(fake.dialogRequests[0].filterName, "EGG files");
  EXPECT_EQ(fake.dialogRequests[0].filterPattern, "*.egg");
  EXPECT_EQ(fake.dialogRequests[0].title, "Save egg");
  EXPECT_EQ(arcade->heldCreature, nullptr);
  EXPECT_EQ(tickingMode, arcade);
  // The egg holds x as %f and the ground line, then the 22 genome bytes in hex, each followed by a
  // space.
  EXPECT_EQ(readText("fluffy.egg"),
            "300.000000 284\nab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab \n");

  // An empty answer is a cancelled dialog: the creature is let go at (500, 254), and 254 lies
  // between 203 and 284.
  fake.dialogAnswers.push_back(std::nullopt);
  send(win32::WM_RBUTTONDOWN, 500, 254);
  key('S');
  EXPECT_EQ(arcade->heldCreature, nullptr);
  EXPECT_EQ(cancelled->held, 0);
  EXPECT_EQ(cancelled->airborne, 1);
  EXPECT_EQ(cancelled->groundLine, 284) << "a plain drop where it was carried";
  // The exported creature leaves on the next tick, and the cancelled one stays.
  frames(1);
  EXPECT_FALSE(inPlay(exported));
  EXPECT_TRUE(inPlay(cancelled));
  EXPECT_EQ(creatureList.count(), 1);
}

TEST_F(Input, ImportDropsTheEggCreatureInFromAbove) {
  startEmptyWorld();
  // The last genome number, 16, is hex, so byte 21 reads 0x16.
  writeText("in.egg", "145.000000 284\n1 2 3 4 5 6 7 8 9 a b c d e f 10 11 12 13 14 15 16 \n");
  Creature* carried = addCreature(300, 284);
  send(win32::WM_RBUTTONDOWN, 300, 254);

  fake.dialogAnswers.push_back((folder / "in.egg").string());
  key('L');
  EXPECT_EQ(fake.dialogRequests.back().kind, host::DialogKind::Open);
  EXPECT_EQ(tickingMode, arcade);
  ASSERT_EQ(creatureList.count(), 2);
  auto* imported = static_cast<Creature*>(creatureList.last());
  EXPECT_EQ(imported->genome[21], 0x16);
  EXPECT_EQ(imported->x, 320.0f);
  EXPECT_EQ(imported->y, -20.0f);
  EXPECT_EQ(imported->groundLine, 202);
  EXPECT_EQ(imported->airborne, 1);
  // The carried creature is let go of but stays frozen.
  EXPECT_EQ(arcade->heldCreature, nullptr);
  EXPECT_EQ(carried->held, 1);

  // A missing file and a cancelled dialog both leave the list at two creatures.
  for (std::optional<std::string> answer : {std::optional<std::string>("missing.egg"), std::optional<std::string>()}) {
    fake.dialogAnswers.push_back(answer);
    key('L');
    EXPECT_EQ(creatureList.count(), 2);
  }
}

TEST_F(Input, HelpKeyAsksForThePictureMode) {
  startEmptyWorld();
  // F1 goes straight to the shell's window procedure, which pushes HELP_MODE and stops the ticking
  // mode.
  shellWindowProc(mainWindow, win32::WM_KEYDOWN, win32::VK_F1, 0);
  ASSERT_NE(modeStack.top(), nullptr);
  EXPECT_STREQ(modeStack.top()->name(), "HELP_MODE");
  EXPECT_EQ(tickingMode, nullptr);
}

}  // namespace
}  // namespace playfield_test
