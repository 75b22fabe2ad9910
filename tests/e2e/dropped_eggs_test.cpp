// Files that arrive at the game's window: eggs hatch where they were dropped
// (or from the top when they came with no point); eggs that cannot be read
// and files that are not eggs are told, once.
#include <gtest/gtest.h>

#include <fstream>

#include "session.h"

namespace e2e {
namespace {

// Each egg is a header line followed by hex bytes, each followed by a space. The matching genome
// is the same bytes written as two-digit lowercase hex, run together in quotes, as the state line
// shows it.
constexpr const char* EGG_A = "a3 7 ff 0 12 80 4 c 13 2 0 5 9 1 e 11 3 8 6 a b 64 ";
constexpr const char* GENOME_A = "\"a307ff001280040c1302000509010e110308060a0b64\"";
constexpr const char* EGG_B = "40 c0 f0 5 ff 60 0 1 2 3 4 5 6 7 8 9 a b c d e f ";
constexpr const char* GENOME_B = "\"40c0f005ff60000102030405060708090a0b0c0d0e0f\"";

// The temporary stream is destroyed at the end of the statement, so the file is complete before
// the session runs.
void writeEgg(const Session& session, const std::string& name, const std::string& genome) {
  std::ofstream(session.dir() / name) << "145.000000 284\n" << genome << "\n";
}

// A "|" separates files dropped together, so both eggs share one point. With no point they both
// land at x 320, and points past the edges are clamped to 0 and 639.
TEST(DroppedEggs, HatchWhereTheyFellOrFromTheTop) {
  const struct {
    const char* name;
    const char* drop;
    std::vector<const char*> xs;
  } cases[] = {
      {"at a point", "drop at 100 300 a.egg | b.egg", {"100", "100"}},
      {"with no point", "drop a.egg | b.egg", {"320", "320"}},
      {"past the edges", "drop at -40 10 a.egg\ndrop at 900 10 b.egg", {"0", "639"}},
  };
  for (const auto& c : cases) {
    Session session;
    writeEgg(session, "a.egg", EGG_A);
    writeEgg(session, "b.egg", EGG_B);
    // The script takes one snapshot right after the drop and a second one after 60 ticks, so
    // exactly two state lines are expected.
    ASSERT_EQ(session.run(std::string(c.drop) + "\nstate\nticks 60\nstate\n"), 0) << c.name << session.errors;
    ASSERT_EQ(session.states.size(), 2u);
    auto genomes = fields(session.states[0], "genome");
    // Eight genomes means six creatures were already in play plus the two eggs, which take indices
    // 6 and 7 in the order they were dropped.
    ASSERT_EQ(genomes.size(), 8u) << c.name;
    EXPECT_EQ(genomes[6], GENOME_A) << c.name;
    EXPECT_EQ(genomes[7], GENOME_B) << c.name;
    auto xs = fields(session.states[0], "x");
    EXPECT_EQ(xs[6], c.xs[0]) << c.name;
    EXPECT_EQ(xs[7], c.xs[1]) << c.name;
    // They come in above the top edge and land on the top ground line.
    EXPECT_EQ(fields(session.states[0], "y")[6], "-20") << c.name;
    // A creature hatched at y -20 stands at y 202 after 60 ticks.
    EXPECT_EQ(fields(session.states[1], "y")[6], "202") << c.name;
    EXPECT_EQ(session.errors.find("messagebox"), std::string::npos) << c.name << session.errors;
    // The saved game holds each egg's byte line exactly as the file had it.
    std::string saved = session.file("game.dat");
    EXPECT_NE(saved.find(EGG_A), std::string::npos) << c.name;
    EXPECT_NE(saved.find(EGG_B), std::string::npos) << c.name;
  }
}

// A single drop holds a missing file, a file with valid egg content but a .txt name, one good egg,
// and a folder named .egg. Only a.egg hatches, at x 200.
TEST(DroppedEggs, BadEggsAndOtherFilesAreToldOnceByName) {
  Session session;
  writeEgg(session, "a.egg", EGG_A);
  std::ofstream(session.dir() / "notes.txt") << "145.000000 284\n" << EGG_B << "\n";
  std::filesystem::create_directory(session.dir() / "folder.egg");
  ASSERT_EQ(session.run("drop at 200 100 gone.egg | notes.txt | a.egg | folder.egg\nticks 1\nstate\n"), 0)
      << session.errors;
  ASSERT_EQ(session.states.size(), 1u);
  auto genomes = fields(session.states[0], "genome");
  // Seven genomes is the six already in play plus a.egg.
  ASSERT_EQ(genomes.size(), 7u) << session.errors;
  EXPECT_EQ(genomes[6], GENOME_A);
  EXPECT_EQ(fields(session.states[0], "x")[6], "200");

  EXPECT_EQ(countOf(session.errors, "messagebox"), 1) << session.errors;
  // The unreadable names are listed in drop order inside the one message, while the good egg is
  // never named.
  const std::size_t unreadable = session.errors.find("These egg files could not be read:\ngone.egg\nfolder.egg\n");
  const std::size_t others = session.errors.find("These are not egg files:\nnotes.txt");
  EXPECT_NE(unreadable, std::string::npos) << session.errors;
  EXPECT_NE(others, std::string::npos) << session.errors;
  EXPECT_EQ(countOf(session.errors, "a.egg"), 0) << session.errors;
}

// Dropping only a non-egg leaves the genomes unchanged between the two snapshots. It produces a
// single message made of this full sentence.
TEST(DroppedEggs, AFileThatIsNoEggChangesNothing) {
  Session session;
  std::ofstream(session.dir() / "picture.png") << "not an egg";
  ASSERT_EQ(session.run("state\ndrop at 300 200 picture.png\nticks 1\nstate\n"), 0) << session.errors;
  ASSERT_EQ(session.states.size(), 2u);
  EXPECT_EQ(fields(session.states[1], "genome"), fields(session.states[0], "genome"));
  EXPECT_EQ(countOf(session.errors, "messagebox"), 1) << session.errors;
  EXPECT_NE(session.errors.find("Only egg files (.egg) hatch in the game. These are not egg files:\npicture.png"),
            std::string::npos)
      << session.errors;
}

}  // namespace
}  // namespace e2e
