/*
 * End-to-end tests that drive the whole game through a Session, which runs a script of inputs,
 * keeps each "state" report in session.states and any messages in session.errors, and reads files
 * back from its folder. Each test builds a script of ticks, key presses, mouse moves, drags and
 * dialog answers, then checks report values picked out with field, fields and unquote. Most tests
 * end by counting the creatures saved in game.dat, so every change to the population is checked on
 * disk as well as in play. The screen points at the top are where drags start and land.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "session.h"

namespace e2e {
namespace {

// Creatures on the line 284 stand with their body centred 30 pixels above it.
constexpr const char* FIRST_BODY = "145 254";
// The second creature stands 70 pixels right of the first, the same step as the starting x values
// 145, 215, 285 and so on.
constexpr const char* SECOND_BODY = "215 254";
// Dropping a creature here makes it the waiting parent; dropping a second one starts breeding.
constexpr const char* CAGE = "539 119";
// Dropping a creature here makes it the rocket's passenger.
constexpr const char* ROCKET = "70 150";

// Counts the lines that read exactly "1"; the tests take this as the number of creatures saved,
// for example 6 after a first start.
int populationRecords(const std::string& text) {
  std::istringstream lines(text);
  int records = 0;
  // The comparison is exact, so a line such as "10" or "1 " is not counted.
  for (std::string line; std::getline(lines, line);) records += line == "1" ? 1 : 0;
  return records;
}

// Reads one lowercase hex digit, as the state report writes genomes: 'a' gives 10 and 'f' gives
// 15.
int hexDigit(char c) { return c <= '9' ? c - '0' : c - 'a' + 10; }

TEST(Session, FirstStartHasSixDrowsyCreaturesAndSavesThem) {
  Session session;
  // run returns 0 when the game ends normally; on failure the collected messages are printed.
  ASSERT_EQ(session.run("ticks 1\nstate\n"), 0) << session.errors;
  ASSERT_EQ(session.states.size(), 1u);
  const std::string& state = session.states[0];
  EXPECT_EQ(field(state, "tick"), "1");
  EXPECT_EQ(field(state, "modes"), "[\"ARCADE_MODE\"]");
  EXPECT_EQ(field(state, "heldCreature"), "null");
  auto xs = fields(state, "x");
  ASSERT_EQ(xs.size(), 6u);
  const char* expected[] = {"145", "215", "285", "355", "425", "495"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(xs[static_cast<std::size_t>(i)], expected[i]);
  for (const auto& line : fields(state, "groundLine")) EXPECT_EQ(line, "284");
  for (const auto& energy : fields(state, "energy")) EXPECT_EQ(energy, "1");
  for (const auto& genome : fields(state, "genome")) EXPECT_EQ(unquote(genome).size(), 44u);
  EXPECT_EQ(field(state, "hatchCounter"), "1000");
  EXPECT_EQ(field(state, "flightState"), "0");
  EXPECT_EQ(field(state, "passenger"), "false");
  EXPECT_EQ(populationRecords(session.file("game.dat")), 6);
}

// With sound on and the help picture opened, every picture and sound the
// game loads comes from dat/ without a single message.
TEST(Session, ShippedDataLoadsWithoutAMessage) {
  Session session;
  // F1 opens the help picture and Enter closes it after 100 ms, so its picture is loaded too; the
  // extra argument sets the starting clock.
  ASSERT_EQ(session.run("ticks 3\nkey F1\nwait 100\nkey Enter\nticks 3\n", "--clock 1000"), 0) << session.errors;
  EXPECT_EQ(session.errors.find("messagebox:"), std::string::npos) << session.errors;
  EXPECT_EQ(populationRecords(session.file("game.dat")), 6);
}

TEST(Session, BreedingHatchesAChildKeepingEveryBitBothParentsShare) {
  Session session;
  std::string script = "state\n";
  script += std::string("drag ") + FIRST_BODY + " " + CAGE + "\n";
  script += "ticks 1\nstate\n";
  script += std::string("drag ") + SECOND_BODY + " " + CAGE + "\n";
  // The 31 ticks let the child hatch before the third report, where it is the seventh genome.
  script += "ticks 31\nstate\n";
  ASSERT_EQ(session.run(script), 0) << session.errors;
  ASSERT_EQ(session.states.size(), 3u);
  auto parents = fields(session.states[0], "genome");
  // The first creature, at index 0, is the one waiting in the cage.
  EXPECT_EQ(field(session.states[1], "waitingParent"), "0");
  auto after = fields(session.states[2], "genome");
  ASSERT_EQ(after.size(), 7u);
  std::string first = unquote(parents[0]);
  std::string second = unquote(parents[1]);
  std::string child = unquote(after[6]);
  for (std::size_t i = 0; i < child.size(); ++i) {
    // Keeps the bits on which both parents agree. For example, digits 'a' (1010) and '6' (0110)
    // XOR to 1100, so the mask is 0011 and the child's low two bits must read 10.
    int agreed = ~(hexDigit(first[i]) ^ hexDigit(second[i])) & 0xf;
    EXPECT_EQ(hexDigit(child[i]) & agreed, hexDigit(first[i]) & agreed) << "digit " << i;
  }
  // Once the child has hatched, no parent is left waiting.
  EXPECT_EQ(field(session.states[2], "waitingParent"), "null");
  EXPECT_EQ(populationRecords(session.file("game.dat")), 7);
}

TEST(Session, CreatureSentOffInTheRocketIsGoneForGood) {
  Session session;
  std::string script = "state\n";
  script += std::string("drag ") + FIRST_BODY + " " + ROCKET + "\n";
  // The one-tick report catches the flight under way; after 40 more ticks the rocket is back at
  // rest.
  script += "ticks 1\nstate\nticks 40\nstate\n";
  ASSERT_EQ(session.run(script), 0) << session.errors;
  ASSERT_EQ(session.states.size(), 3u);
  std::string traveller = unquote(fields(session.states[0], "genome")[0]);
  EXPECT_EQ(field(session.states[1], "flightState"), "1");
  EXPECT_EQ(field(session.states[1], "passenger"), "true");
  // The passenger already counts as gone while the rocket flies, leaving five genomes.
  EXPECT_EQ(fields(session.states[1], "genome").size(), 5u);
  EXPECT_EQ(field(session.states[2], "flightState"), "0");
  EXPECT_EQ(field(session.states[2], "passenger"), "false");
  std::string saved = session.file("game.dat");
  EXPECT_EQ(populationRecords(saved), 5);
  for (const auto& genome : fields(session.states[2], "genome")) EXPECT_NE(unquote(genome), traveller);
}

TEST(Session, DeleteRemovesTheCreatureUnderThePointer) {
  Session session;
  std::string script = "state\n";
  // The pointer rests on the first creature, so Delete acts on that one.
  script += std::string("move ") + FIRST_BODY + "\nkey Delete\nticks 1\nstate\n";
  ASSERT_EQ(session.run(script), 0) << session.errors;
  ASSERT_EQ(session.states.size(), 2u);
  auto before = fields(session.states[0], "genome");
  auto after = fields(session.states[1], "genome");
  ASSERT_EQ(after.size(), 5u);
  // The creatures after the removed one move down a place, so the old second genome is now first.
  EXPECT_EQ(after[0], before[1]);
  EXPECT_EQ(populationRecords(session.file("game.dat")), 5);
}

TEST(Session, ExportedEggComesBackOnImport) {
  Session session;
  std::string egg = (session.dir() / "fluffy").string();
  std::string script = "state\n";
  // A right press on the first creature picks it up, and the queued dialog answers then serve the
  // S and L keys in turn.
  script += std::string("rdown ") + FIRST_BODY + "\n";
  // The dialog is given "fluffy" without an extension; the file that appears is fluffy.egg.
  script += "dialog " + egg + "\nkey S\nticks 1\nstate\n";
  script += "dialog " + egg + ".egg\nkey L\nticks 1\nstate\n";
  ASSERT_EQ(session.run(script), 0) << session.errors;
  ASSERT_EQ(session.states.size(), 3u);
  std::string exported = unquote(fields(session.states[0], "genome")[0]);
  EXPECT_EQ(fields(session.states[1], "genome").size(), 5u);
  EXPECT_EQ(field(session.states[1], "heldCreature"), "null");

  std::string eggText = session.file("fluffy.egg");
  // An egg starts with the creature's x, written with six decimals, and its ground line.
  EXPECT_EQ(eggText.rfind("145.000000 284\n", 0), 0u) << eggText;
  // Twenty-three spaces: one between x and the ground line, plus one after each of the 22 genome
  // values.
  EXPECT_EQ(countOf(eggText, " "), 23);

  auto after = fields(session.states[2], "genome");
  ASSERT_EQ(after.size(), 6u);
  EXPECT_EQ(unquote(after[5]), exported);
  EXPECT_EQ(fields(session.states[2], "x")[5], "320");
  EXPECT_EQ(fields(session.states[2], "groundLine")[5], "202");
}

TEST(Session, HelpPictureStopsTheFrameUntilClosedEachWay) {
  struct Way {
    const char* name;
    const char* input;
  };
  const Way ways[] = {{"Enter", "key Enter"}, {"Space", "key Space"}, {"left click", "click 300 300"},
                      {"right click", "rdown 300 300\nrup 300 300"}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    Session session;
    // While the help picture is up, 500 ms pass but no frame runs, so the tick stays at 2.
    std::string script = "ticks 2\nkey F1\nwait 500\nstate\n" + std::string(way.input) + "\nticks 1\nstate\n";
    ASSERT_EQ(session.run(script), 0) << session.errors;
    ASSERT_EQ(session.states.size(), 2u);
    EXPECT_EQ(field(session.states[0], "modes"), "[\"ARCADE_MODE\",\"HELP_MODE\"]");
    EXPECT_EQ(field(session.states[0], "tick"), "2");
    EXPECT_EQ(field(session.states[1], "modes"), "[\"ARCADE_MODE\"]");
    // The frame runs again once the picture is gone.
    EXPECT_GT(std::stoi(field(session.states[1], "tick")), 2);
  }
}

TEST(Session, EscapeOnTheHelpPictureClosesItAndEndsTheGame) {
  Session session;
  // Escape both closes the picture and ends the run, and the population is still saved.
  ASSERT_EQ(session.run("ticks 1\nkey F1\nkey Escape\n"), 0) << session.errors;
  EXPECT_EQ(populationRecords(session.file("game.dat")), 6);
}

TEST(Session, QuittingWithTheHelpPictureOnTopStillSaves) {
  Session session;
  // close ends the run while the help picture is still showing.
  ASSERT_EQ(session.run("ticks 1\nkey F1\nstate\nclose\n"), 0) << session.errors;
  ASSERT_EQ(session.states.size(), 1u);
  EXPECT_EQ(field(session.states[0], "modes"), "[\"ARCADE_MODE\",\"HELP_MODE\"]");
  EXPECT_EQ(populationRecords(session.file("game.dat")), 6);
}

TEST(Session, MuteKeyTogglesTheMasterVolume) {
  Session session;
  // Each press of M switches the master volume between 100 and 0.
  ASSERT_EQ(session.run("state\nkey M\nstate\nkey M\nstate\n"), 0) << session.errors;
  ASSERT_EQ(session.states.size(), 3u);
  EXPECT_EQ(field(session.states[0], "masterVolume"), "100");
  EXPECT_EQ(field(session.states[1], "masterVolume"), "0");
  EXPECT_EQ(field(session.states[2], "masterVolume"), "100");
}

TEST(Session, SecondRunReadsWhatTheFirstSaved) {
  Session session;
  ASSERT_EQ(session.run("state\n"), 0) << session.errors;
  std::string saved = session.file("game.dat");
  auto first = fields(session.states.at(0), "genome");
  // The second run starts in the same folder, so it reads the game.dat the first run wrote.
  ASSERT_EQ(session.run("state\n"), 0) << session.errors;
  EXPECT_EQ(fields(session.states.at(0), "genome"), first);
  // Creatures read back from the file report energy 300, where a first start reports 1.
  EXPECT_EQ(fields(session.states.at(0), "energy")[0], "300");
  // Saving what was loaded gives the same bytes back.
  EXPECT_EQ(session.file("game.dat"), saved);
}

}  // namespace
}  // namespace e2e
