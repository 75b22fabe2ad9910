// Exporting a carried creature: whatever happens in the save dialog or on
// the disk, the creature is either still in play or in an egg file, whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "session.h"

namespace e2e {
namespace {

constexpr const char* FIRST_BODY = "145 254";
constexpr const char* OLD_EGG = "old egg, keep me\n";

struct ExportCase {
  const char* name;
  // Lines between the pick-up and the S key: dialog and confirm answers.
  // "DIR" stands for the session's folder.
  std::string answers;
  // The egg file the export should make, or "" when none may appear.
  std::string eggWritten;
  bool staysInPlay;
  const char* told;  // a piece of the message the player sees, or ""
};

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

class EggExport : public ::testing::TestWithParam<ExportCase> {};

// A name longer than the dialogs once held, in folders that exist.
std::string longFolder() {
  return "a-folder-with-a-rather-long-name-as-home-folders-have/another-folder-with-a-long-name-inside-it/"
         "and-a-third-one-to-go-past-every-small-buffer";
}

TEST_P(EggExport, CreatureIsInPlayOrInAWholeEgg) {
  const ExportCase& c = GetParam();
  Session session;
  std::filesystem::create_directories(session.dir() / longFolder());
  std::filesystem::create_directory(session.dir() / "folder.egg");
  std::ofstream(session.dir() / "bob.egg") << OLD_EGG;

  std::string script = "state\n";
  script += std::string("rdown ") + FIRST_BODY + "\n";
  script += replaceAll(c.answers, "DIR", session.dir().string());
  script += "key S\nticks 1\nstate\n";
  ASSERT_EQ(session.run(script), 0) << session.errors;
  ASSERT_EQ(session.states.size(), 2u);
  std::string carried = fields(session.states[0], "genome")[0];
  auto after = fields(session.states[1], "genome");
  EXPECT_EQ(field(session.states[1], "heldCreature"), "null");

  if (c.staysInPlay) {
    ASSERT_EQ(after.size(), 6u) << session.errors;
    EXPECT_EQ(after[0], carried);
    // Let go where it was carried: a plain drop onto the middle line.
    EXPECT_EQ(fields(session.states[1], "held")[0], "0");
    EXPECT_EQ(fields(session.states[1], "groundLine")[0], "284");
  } else {
    ASSERT_EQ(after.size(), 5u) << session.errors;
    EXPECT_NE(after[0], carried);
  }
  if (!c.eggWritten.empty()) {
    std::string egg = session.file(c.eggWritten);
    EXPECT_EQ(egg.rfind("145.000000 284\n", 0), 0u) << egg;
    std::string genome;
    std::istringstream bytes(egg.substr(egg.find('\n') + 1));
    for (unsigned value; bytes >> std::hex >> value;) {
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02x", value);
      genome += hex;
    }
    EXPECT_EQ("\"" + genome + "\"", carried);
  }
  EXPECT_EQ(session.file("bob.egg") == OLD_EGG, c.eggWritten != "bob.egg");
  if (*c.told != '\0') {
    EXPECT_NE(session.errors.find(c.told), std::string::npos) << session.errors;
  }
  // Nothing half-written is left behind.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(session.dir()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
  // The saved game agrees with what is in play.
  int records = 0;
  std::istringstream lines(session.file("game.dat"));
  for (std::string line; std::getline(lines, line);) records += line == "1" ? 1 : 0;
  EXPECT_EQ(records, static_cast<int>(after.size()));
}

INSTANTIATE_TEST_SUITE_P(
    EachWay, EggExport,
    ::testing::Values(
        ExportCase{"Saved", "dialog DIR/fluffy\n", "fluffy.egg", false, ""},
        ExportCase{"Cancelled", "dialog cancel\n", "", true, ""},
        ExportCase{"NoAnswerIsACancel", "", "", true, ""},
        ExportCase{"MissingFolder", "dialog DIR/no-such-folder/fluffy\n", "", true,
                   "The egg could not be saved to "},
        ExportCase{"LongPath", "dialog DIR/" + longFolder() + "/fluffy.egg\n", longFolder() + "/fluffy.egg", false,
                   ""},
        ExportCase{"ExistingEggKeptOnNo", "dialog DIR/bob\nconfirm no\n", "", true, "bob.egg already exists"},
        ExportCase{"ExistingEggKeptOnNoThenAnotherName", "dialog DIR/bob\nconfirm no\ndialog DIR/alice\n",
                   "alice.egg", false, "bob.egg already exists"},
        ExportCase{"ExistingEggReplacedOnYes", "dialog DIR/bob\nconfirm yes\n", "bob.egg", false, ""},
        ExportCase{"TypedWithPointAsksForTheCutName", "dialog DIR/bob.old.txt\nconfirm no\n", "", true,
                   "bob.egg already exists"},
        ExportCase{"FolderInTheWay", "dialog DIR/folder\nconfirm yes\n", "", true,
                   "folder.egg: Is a directory"}),
    [](const ::testing::TestParamInfo<ExportCase>& info) { return std::string(info.param.name); });

TEST(SavedGame, CreaturesThatLeftPlayBeforeTheirLastFrameAreNotSaved) {
  // The window is inactive, so no frame takes them away before the end.
  Session session;
  std::string egg = (session.dir() / "fluffy").string();
  std::string script = "ticks 1\nactivate 0\n";
  script += std::string("rdown ") + FIRST_BODY + "\ndialog " + egg + "\nkey S\n";
  script += "move 215 254\nkey Delete\nwait 500\n";
  ASSERT_EQ(session.run(script), 0) << session.errors;
  int records = 0;
  std::istringstream lines(session.file("game.dat"));
  for (std::string line; std::getline(lines, line);) records += line == "1" ? 1 : 0;
  EXPECT_EQ(records, 4) << "one exported, one deleted";
  EXPECT_FALSE(session.file("fluffy.egg").empty());
}

TEST(SavedGame, APopulationThatCannotBeSavedIsToldBeforeTheEnd) {
  Session session;
  // A folder where the file should be: no save can replace it.
  std::filesystem::create_directory(session.dir() / "game.dat");
  ASSERT_EQ(session.run("ticks 1\n"), 0) << session.errors;
  EXPECT_NE(session.errors.find("messagebox: Cannot save: The creatures could not be saved to game.dat: "),
            std::string::npos)
      << session.errors;
  EXPECT_TRUE(std::filesystem::is_directory(session.dir() / "game.dat"));
}

}  // namespace
}  // namespace e2e
