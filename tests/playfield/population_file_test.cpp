/*
 * game.dat and egg files are read and written while the world starts and stops. A population
 * record is a nonzero marker, then x and a ground line, then 22 genome bytes in hex, and the list
 * ends with a 0 marker. An egg holds one record without a marker. Unreadable, cut-short or
 * over-large files give what creatures they can. The file is then renamed to game.dat.unreadable
 * or the next free numbered name, and the player is told once, so the next save cannot overwrite
 * it. Writes go to a temporary file that a final rename puts in place.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "playfield/population_file.h"
#include "world_fixture.h"

namespace playfield_test {
namespace {

// Two records, each led by marker 1, with the second genome all zero, then the end marker.
const std::string EXAMPLE_POPULATION =
    "1\n"
    "145.000000 284\n"
    "a3 7 ff 0 12 80 4 c 13 2 0 5 9 1 e 11 3 8 6 a b 64 \n"
    "1\n"
    "320.500000 202\n"
    "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 \n"
    "0\n";

const std::string EXAMPLE_EGG =
    "145.000000 284\n"
    "a3 7 ff 0 12 80 4 c 13 2 0 5 9 1 e 11 3 8 6 a b 64 \n";

const Genome EXAMPLE_GENOME{{0xa3, 0x07, 0xff, 0x00, 0x12, 0x80, 0x04, 0x0c, 0x13, 0x02, 0x00,
                             0x05, 0x09, 0x01, 0x0e, 0x11, 0x03, 0x08, 0x06, 0x0a, 0x0b, 0x64}};

// One record's numbers with an all-zero genome.
std::string record(const std::string& x, const std::string& groundLine) {
  // x and the ground line are passed as text, so the tests can put malformed or huge numbers in
  // them.
  std::string text = x + " " + groundLine + "\n";
  for (int i = 0; i < GENOME_LENGTH; ++i) text += "0 ";
  return text + "\n";
}

// The list's first/next cursor is walked index steps. A null pointer comes back once the list runs
// out.
Creature* creatureAt(int index) {
  NamedObject* object = creatureList.first();
  for (int i = 0; i < index && object != nullptr; ++i) object = creatureList.next();
  return static_cast<Creature*>(object);
}

using PopulationFile = WorldFixture;

std::size_t recordsIn(const std::string& text) {
  std::size_t count = 0;
  // This counts the leading "1\n" and each later line that holds just 1. A genome line of zeros or
  // an "x 284" line can never match.
  for (std::size_t at = text.find("1\n"); at != std::string::npos; at = text.find("\n1\n", at + 1)) ++count;
  return count;
}

TEST_F(PopulationFile, ExampleReadsAndIsWrittenBackByteForByte) {
  writeText("game.dat", EXAMPLE_POPULATION);
  startGame();
  ASSERT_EQ(creatureList.count(), 2);
  Creature* first = creatureAt(0);
  Creature* second = creatureAt(1);
  EXPECT_EQ(first->x, 145.0f);
  EXPECT_EQ(first->y, 284.0f);
  EXPECT_EQ(first->groundLine, 284);
  // A creature read from the file starts with energy 300, while the fresh six start at 0.
  EXPECT_EQ(first->energy, 300.0f);
  EXPECT_EQ(first->airborne, 0);
  EXPECT_EQ(first->genome, EXAMPLE_GENOME);
  EXPECT_EQ(second->x, 320.5f);
  EXPECT_EQ(second->y, 202.0f);
  EXPECT_EQ(second->genome, Genome{});
  stopGame();
  // Writing back reproduces the exact text, including "%f" for x and unpadded lowercase hex.
  EXPECT_EQ(readText("game.dat"), EXAMPLE_POPULATION);
}

struct VariantCase {
  const char* what;
  std::string text;
  int creatures;
  // Text left unread: the file is kept aside and the player told.
  bool keptAside;
};

TEST_F(PopulationFile, ReaderVariants) {
  const VariantCase cases[] = {
      {"marker 7 and -1", "7\n" + record("1", "2") + "-1\n" + record("3", "4") + "0\n", 2, false},
      {"all on one line", "1 145.000000 284 a3 7 ff 0 12 80 4 c 13 2 0 5 9 1 e 11 3 8 6 a b 64 0", 1, false},
      {"Windows line ends", "1\r\n10 202\r\n1 2 3 4 5 6 7 8 9 a b c d e f 10 11 12 13 14 15 16 \r\n0\r\n", 1, false},
      {"no end marker", "1\n10 202\n", 1, true},
      {"text where a marker belongs", "1\n10 202 1 2 3 4 5 6 7 8 9 a b c d e f 10 11 12 13 14 15 16\nxyz\n1 5 5\n0\n", 1, true},
      {"only the end marker", "0\n", 0, false},
      {"empty file: a save cut short at its start", "", 0, true},
      {"only white space", " \n\t\n", 0, true},
      {"text after the end marker", "1\n" + record("10", "202") + "0\nnotes\n", 1, false},
      {"byte-order mark in front", "\xef\xbb\xbf" + EXAMPLE_POPULATION, 0, true},
      {"damaged first record", "l\n" + record("1", "2") + "0\n", 0, true},
      {"text in a genome", "1\n" + record("1", "2") + "1\n10 202 1 2 zz 4\n1\n" + record("3", "4") + "0\n", 2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    freshPopulationFile(c.text);
    PopulationReading reading;
    // result is 1 exactly when at least one creature was read.
    EXPECT_EQ(reading.result, c.creatures > 0 ? 1 : 0);
    EXPECT_EQ(reading.creatures.count(), c.creatures);
    // A file kept aside has moved unchanged: game.dat is gone, its bytes are under the new name,
    // and one message tells the player.
    if (c.keptAside) {
      EXPECT_FALSE(std::filesystem::exists("game.dat"));
      EXPECT_EQ(readText("game.dat.unreadable"), c.text);
      ASSERT_EQ(told().size(), 1u);
      EXPECT_NE(told()[0].find("kept as game.dat.unreadable"), std::string::npos) << told()[0];
    } else {
      EXPECT_EQ(readText("game.dat"), c.text);
      EXPECT_FALSE(std::filesystem::exists("game.dat.unreadable"));
      EXPECT_TRUE(told().empty());
    }
  }
}

TEST_F(PopulationFile, AnUnreadableFileIsKeptAsideAtStartAndTheNextQuitSavesBesideIt) {
  const std::string damaged = "\xef\xbb\xbf" + EXAMPLE_POPULATION;
  // An earlier unreadable file keeps its name; this one takes the next.
  writeText("game.dat.unreadable", "older");
  writeText("game.dat", damaged);
  startGame();
  // Nothing was read, so the world starts with the fresh six, and stopGame then saves them to a
  // new game.dat.
  EXPECT_EQ(creatureList.count(), 6);
  ASSERT_EQ(told().size(), 1u);
  EXPECT_NE(told()[0].find("kept as game.dat.unreadable-2"), std::string::npos);
  stopGame();
  EXPECT_EQ(readText("game.dat.unreadable"), "older");
  EXPECT_EQ(readText("game.dat.unreadable-2"), damaged);
  EXPECT_EQ(readText("game.dat").substr(0, 2), "1\n");
}

TEST_F(PopulationFile, AnUnreadableFileThatCannotBeKeptAsideIsNeverSavedOver) {
  writeText("game.dat", "\xef\xbb\xbf" + EXAMPLE_POPULATION);
  // game.dat.unreadable and the names -2 through -99 all exist, so no name is left to keep the
  // file aside under.
  for (int copy = 1; copy <= 99; ++copy)
    writeText(copy == 1 ? std::string("game.dat.unreadable") : "game.dat.unreadable-" + std::to_string(copy), "");
  startGame();
  ASSERT_EQ(told().size(), 1u);
  EXPECT_NE(told()[0].find("will not be saved over it"), std::string::npos);
  stopGame();
  // The unreadable file stays in place and the quit leaves it byte for byte unchanged.
  EXPECT_EQ(readText("game.dat"), "\xef\xbb\xbf" + EXAMPLE_POPULATION);
}

TEST_F(PopulationFile, AFileWithoutReadPermissionIsKeptAside) {
  // Root ignores file permissions, so the open would succeed.
  if (geteuid() == 0) GTEST_SKIP() << "the superuser reads any file";
  writeText("game.dat", EXAMPLE_POPULATION);
  std::filesystem::permissions("game.dat", std::filesystem::perms::none);
  startGame();
  EXPECT_EQ(creatureList.count(), 6);
  ASSERT_EQ(told().size(), 1u);
  EXPECT_NE(told()[0].find("cannot be opened"), std::string::npos);
  stopGame();
  // Read permission is given back only so the test can check the kept file.
  std::filesystem::permissions("game.dat.unreadable", std::filesystem::perms::owner_read);
  EXPECT_EQ(readText("game.dat.unreadable"), EXAMPLE_POPULATION);
}

TEST_F(PopulationFile, EveryPopulationBreedingReachesReadsBackWhole) {
  constexpr int LARGE = 10500;
  std::string text;
  for (int i = 0; i < LARGE; ++i) text += "1\n" + record(std::to_string(i % 640), "284");
  writeText("game.dat", text + "0\n");
  startGame();
  EXPECT_EQ(creatureList.count(), LARGE);
  EXPECT_TRUE(told().empty());
  stopGame();
  EXPECT_EQ(recordsIn(readText("game.dat")), static_cast<std::size_t>(LARGE));
  EXPECT_GE(populationLimit(), static_cast<std::size_t>(LARGE));
}

TEST_F(PopulationFile, MoreCreaturesThanMemoryHoldsKeepsTheFileAndSaysSo) {
  const std::string text = "1\n" + record("1", "202") + "1\n" + record("2", "284") + "1\n" + record("3", "369") + "0\n";
  writeText("game.dat", text);
  auto* prototype = new Creature(Genome{}, KIND_CREATURE, "WUZZLE", nullptr);
  ObjectList prototypes;
  prototypes.append(prototype);
  ObjectList creatures;
  // A limit of 2 stops reading after two of the three records. The result is still 1, and the
  // whole file is kept aside.
  EXPECT_EQ(readPopulationFile(&prototypes, &creatures, 2), 1);
  EXPECT_EQ(creatures.count(), 2);
  EXPECT_EQ(readText("game.dat.unreadable"), text);
  ASSERT_EQ(told().size(), 1u);
  EXPECT_NE(told()[0].find("more creatures than this computer can keep"), std::string::npos);
  // These creatures live in local lists, not in the world, so the test deletes them itself.
  while (NamedObject* object = creatures.first()) {
    creatures.remove(object);
    delete object;
  }
}

// Under an address-space limit (ulimit -v) far below the machine's memory,
// a population of 100,000 is read as far as fits, the file kept aside whole
// and the player told; nothing fails for want of memory.
TEST_F(PopulationFile, AProcessMemoryLimitReadsWhatFitsAndKeepsTheFileWhole) {
  constexpr int kCreatures = 100000;
  std::string text;
  for (int i = 0; i < kCreatures; ++i) text += "1\n" + record(std::to_string(i % 600), "284");
  text += "0\n";
  writeText("game.dat", text);
  // The limit is set in a forked child so it cannot starve the rest of the test run.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::ifstream statm("/proc/self/statm");
    unsigned long long pages = 0;
    statm >> pages;
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    // The first field of /proc/self/statm is the process size in pages. The limit is that size
    // plus 256 MiB (256 << 20 bytes).
    limit.rlim_cur = pages * static_cast<unsigned long long>(sysconf(_SC_PAGESIZE)) + (256ull << 20);
    // Exit code 2 tells the parent that no limit could be set.
    if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(2);
    PopulationReading reading;
    const bool readWhatFits = reading.creatures.count() > 0 && reading.creatures.count() < kCreatures;
    const bool keptAndTold = told().size() == 1 && !std::filesystem::exists("game.dat");
    // _exit ends the child without running destructors or exit handlers from the parent's test
    // state.
    _exit(readWhatFits && keptAndTold ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // A crash from running out of memory would show here as a signal, not an exit code.
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: not read as far as fits, kept aside and told; 2: no limit set";
  EXPECT_EQ(readText("game.dat.unreadable"), text);
}

TEST_F(PopulationFile, APipeOrAFolderNamedLikeTheFilesIsRefusedWithoutWaiting) {
  // Opening a pipe for reading would wait for a writer, so both names must be refused before any
  // open.
  ASSERT_EQ(mkfifo("game.dat", 0644), 0);
  ASSERT_EQ(mkfifo("pipe.egg", 0644), 0);
  startGame();
  EXPECT_EQ(creatureList.count(), 6);
  ASSERT_EQ(told().size(), 1u);
  EXPECT_NE(told()[0].find("not a regular file"), std::string::npos);
  // A pipe is refused but not moved aside.
  EXPECT_FALSE(std::filesystem::exists("game.dat.unreadable"));
  Creature* creature = static_cast<Creature*>(creatureList.first());
  const Genome before = creature->genome;
  EXPECT_EQ(readEgg(creature, "pipe.egg"), 0);
  std::filesystem::create_directory("folder.egg");
  EXPECT_EQ(readEgg(creature, "folder.egg"), 0);
  // Failed egg reads of a pipe and a folder leave the creature's genome as it was.
  EXPECT_EQ(creature->genome, before);
}

TEST_F(PopulationFile, CutShortRecordCountsMissingNumbersAsZero) {
  // "1ff" keeps its low byte 0xff, "-1" reads as 0xff and "0x10" as 0x10. The remaining 18 bytes
  // are missing and read as 0.
  writeText("game.dat", "1\n145.000000 284\na3 1ff -1 0x10\n");
  startGame();
  ASSERT_EQ(creatureList.count(), 1);
  Genome expected;
  expected[0] = 0xa3;
  expected[1] = 0xff;
  expected[2] = 0xff;
  expected[3] = 0x10;
  EXPECT_EQ(creatureAt(0)->genome, expected);
}

// A file cut short (a save or a copy that did not finish, a record being
// appended) still gives its creatures, missing numbers 0, and is kept aside:
// the next save must not lose what it held.
TEST_F(PopulationFile, CutShortFilesAreReadAndKeptAside) {
  const std::string first = "1\n145.000000 284\na3 7 ff 0 12 80 4 c 13 2 0 5 9 1 e 11 3 8 6 a b 64 \n";
  struct CutCase {
    const char* what;
    std::string text;
    int creatures;
    float lastX;
    int lastGroundLine;
    int lastGenomeBytesRead;
    const char* told;
  };
  // lastGenomeBytesRead is how many of the last creature's genome bytes came from the text, and
  // every byte after them must be 0. "After a marker" gives a second creature that is all zeros.
  // Cutting 3 characters off the first record leaves its last number as "6", so all 22 bytes are
  // still read.
  const CutCase cases[] = {
      {"after a marker", first + "1\n", 2, 0.0f, 0, 0, "creature 2's record is cut short"},
      {"inside a position", first + "1\n320.5", 2, 320.5f, 0, 0, "creature 2's record is cut short"},
      {"inside a genome", first + "1\n320.500000 202\nff ee", 2, 320.5f, 202, 2, "creature 2's record is cut short"},
      {"inside the last genome number", first.substr(0, first.size() - 3), 1, 145.0f, 284, 22,
       "ends without its end marker after 1 creature"},
      {"after a whole record", first, 1, 145.0f, 284, 22, "ends without its end marker after 1 creature"},
      {"a record half appended", first + first + "1\n320.500000 202\n0 0 0 ", 3, 320.5f, 202, 3,
       "creature 3's record is cut short"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    freshPopulationFile(c.text);
    PopulationReading reading;
    EXPECT_EQ(reading.result, 1);
    ASSERT_EQ(reading.creatures.count(), c.creatures);
    Creature* last = nullptr;
    for (NamedObject* object = reading.creatures.first(); object != nullptr; object = reading.creatures.next())
      last = static_cast<Creature*>(object);
    EXPECT_EQ(last->x, c.lastX);
    EXPECT_EQ(last->groundLine, c.lastGroundLine);
    for (int i = c.lastGenomeBytesRead; i < GENOME_LENGTH; ++i) EXPECT_EQ(last->genome[i], 0) << "byte " << i;
    EXPECT_FALSE(std::filesystem::exists("game.dat"));
    EXPECT_EQ(readText("game.dat.unreadable"), c.text);
    ASSERT_EQ(told().size(), 1u);
    // A record broken off is reported as creature N's record cut short. A file that simply stops
    // after whole records is reported as missing its end marker.
    EXPECT_NE(told()[0].find(c.told), std::string::npos) << told()[0];
  }
}

TEST_F(PopulationFile, AbsurdValuesAreStoredWithoutHarm) {
  // 2000000000 and -2000000000 still fit an int, and -5e30 is a finite float, so each value is
  // stored as read.
  writeText("game.dat", "1\n" + record("99999999", "2000000000") + "1\n" + record("-5e30", "-2000000000") + "0\n");
  startGame();
  ASSERT_EQ(creatureList.count(), 2);
  EXPECT_EQ(creatureAt(0)->x, 99999999.0f);
  EXPECT_EQ(creatureAt(0)->groundLine, 2000000000);
  EXPECT_EQ(creatureAt(1)->groundLine, -2000000000);
}

TEST_F(PopulationFile, MissingFileGivesSixDrowsyCreaturesAndEmptyListWritesEndMarker) {
  startGame();
  ASSERT_EQ(creatureList.count(), 6);
  float expectedX = 145.0f;
  for (NamedObject* object = creatureList.first(); object != nullptr; object = creatureList.next()) {
    auto* creature = static_cast<Creature*>(object);
    EXPECT_EQ(creature->x, expectedX);
    EXPECT_EQ(creature->y, 284.0f);
    EXPECT_EQ(creature->energy, 0.0f);
    // The fresh six stand 70 apart from x 145, all at y 284: 145, 215, 285, 355, 425 and 495.
    expectedX += 70.0f;
  }
  while (NamedObject* object = creatureList.first()) {
    creatureList.remove(object);
    delete object;
  }
  stopGame();
  // With the list emptied, the save is only the end marker.
  EXPECT_EQ(readText("game.dat"), "0\n");
}

TEST_F(PopulationFile, EndMarkerOnlyAlsoGivesTheFreshPopulation) {
  // An end marker alone gives no creatures, so the fresh population is built as if no file
  // existed.
  writeText("game.dat", "0\n");
  startGame();
  EXPECT_EQ(creatureList.count(), 6);
}

TEST_F(PopulationFile, WriteReplacesTheFileWholeAndLeavesNoTemporary) {
  // The old text is longer than the new, so any tail left by an in-place write would show.
  writeText("game.dat", "garbage that is longer than the new content will be, much longer\n");
  startEmptyWorld();
  addCreature(10.25f, 369, 0x5a);
  stopGame();
  EXPECT_EQ(readText("game.dat"),
            "1\n10.250000 369\n5a 5a 5a 5a 5a 5a 5a 5a 5a 5a 5a 5a 5a 5a 5a 5a 5a 5a 5a 5a 5a 5a \n0\n");
  int entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(".")) entries += entry.is_regular_file() ? 1 : 0;
  // Exactly one regular file, game.dat, remains, so no temporary is left behind.
  EXPECT_EQ(entries, 1);
}

TEST_F(PopulationFile, FailedWriteKeepsThePreviousFileAndRemovesTheTemporary) {
  // A folder in the way makes the final rename fail, for any user.
  std::filesystem::create_directory("game.dat");
  writeText("game.dat/keep", "old");
  ObjectList empty;
  // The folder named game.dat blocks the final rename. The folder and its content survive, and no
  // file whose name holds game.dat.tmp remains.
  writePopulationFile(&empty);
  EXPECT_TRUE(std::filesystem::is_directory("game.dat"));
  EXPECT_EQ(readText("game.dat/keep"), "old");
  for (const auto& entry : std::filesystem::directory_iterator("."))
    EXPECT_EQ(entry.path().filename().string().find("game.dat.tmp"), std::string::npos) << entry.path();
}

struct EggNameCase {
  const char* chosen;
  const char* written;
};

TEST(EggFileName, CutsOnlyTheLastPathComponentAtItsFirstPoint) {
  // Folders are kept even when their names hold a point, with either separator. Only the last
  // component is cut at its first point before ".egg" is added, and an empty choice gives ".egg".
  const EggNameCase cases[] = {
      {"fluffy", "fluffy.egg"},
      {"fluffy.egg", "fluffy.egg"},
      {"fluffy.old.egg", "fluffy.egg"},
      {"my.eggs/fluffy", "my.eggs/fluffy.egg"},
      {"C:\\my.eggs\\fluffy", "C:\\my.eggs\\fluffy.egg"},
      {"/tmp/a.b/c.d.e", "/tmp/a.b/c.egg"},
      {"", ".egg"},
  };
  for (const auto& c : cases) EXPECT_EQ(eggFileName(c.chosen), c.written) << c.chosen;
}

using EggFile = WorldFixture;

TEST_F(EggFile, ExampleReadsAndWritesBackByteForByte) {
  startEmptyWorld();
  writeText("in.egg", EXAMPLE_EGG);
  Creature* creature = addCreature(0, 202);
  ASSERT_EQ(readEgg(creature, "in.egg"), 1);
  EXPECT_EQ(creature->genome, EXAMPLE_GENOME);
  EXPECT_EQ(creature->x, 145.0f);
  EXPECT_EQ(creature->y, 284.0f);
  EXPECT_EQ(creature->groundLine, 284);
  // The chosen name passes through eggFileName, so "out.old.egg" is written as out.egg.
  writeEgg(creature, "out.old.egg");
  EXPECT_EQ(readText("out.egg"), EXAMPLE_EGG);
  EXPECT_FALSE(std::filesystem::exists("out.old.egg"));
}

TEST_F(EggFile, ExportUnderAFolderWithAPointStaysInThatFolder) {
  startEmptyWorld();
  std::filesystem::create_directory("my.eggs");
  Creature* creature = addCreature(1, 202, 1);
  writeEgg(creature, "my.eggs/fluffy");
  EXPECT_TRUE(std::filesystem::exists("my.eggs/fluffy.egg"));
  EXPECT_FALSE(std::filesystem::exists("my.egg"));
}

TEST_F(EggFile, UnreadableEggsLeaveTheCreatureUnchanged) {
  startEmptyWorld();
  std::filesystem::create_directory("folder.egg");
  Creature* creature = addCreature(7, 369, 0x33);
  for (const char* name : {"missing.egg", "folder.egg"}) {
    // A missing file and a folder both return 0 and leave x and the genome untouched.
    EXPECT_EQ(readEgg(creature, name), 0) << name;
    EXPECT_EQ(creature->x, 7.0f);
    EXPECT_EQ(creature->genome[0], 0x33);
  }
}

TEST_F(EggFile, GenomeCutShortReadsMissingBytesAsZero) {
  startEmptyWorld();
  writeText("short.egg", "1 2\nff ee\n");
  Creature* creature = addCreature(0, 202, 0x77);
  ASSERT_EQ(readEgg(creature, "short.egg"), 1);
  Genome expected;
  expected[0] = 0xff;
  expected[1] = 0xee;
  EXPECT_EQ(creature->genome, expected);
}

}  // namespace
}  // namespace playfield_test
