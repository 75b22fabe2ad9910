// Eggs under names outside ASCII: saved by the name the player gave, found
// on the disk under that very name, and loaded back by it with the same
// genome. With the Windows twin, its files must carry the same names.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "session.h"

namespace e2e {
namespace {

constexpr const char* FIRST_BODY = "145 254";

struct UnicodeCase {
  const char* name;
  const char* typed;    // what the player gives the save dialog, in the session's folder
  const char* written;  // the egg file that must appear, loaded back by this name
};

void PrintTo(const UnicodeCase& c, std::ostream* out) { *out << c.name; }

class UnicodeEgg : public ::testing::TestWithParam<UnicodeCase> {};

std::filesystem::path utf8Path(const std::string& name) { return std::u8string(name.begin(), name.end()); }

// The genome line of an egg, as the state report writes genomes.
std::string genomeOf(const std::string& egg) {
  std::istringstream bytes(egg.substr(egg.find('\n') + 1));
  std::string genome;
  for (unsigned value; bytes >> std::hex >> value;) {
    const char* digits = "0123456789abcdef";
    genome += digits[(value >> 4) & 0xF];
    genome += digits[value & 0xF];
  }
  return "\"" + genome + "\"";
}

TEST_P(UnicodeEgg, IsSavedAndLoadedBackByItsName) {
  const UnicodeCase& c = GetParam();
  Session session;
  std::filesystem::create_directory(session.dir() / utf8Path("J\u00fcrgen"));
  const std::string dir = session.dir().string() + "/";
  std::string script = "state\n";
  script += std::string("rdown ") + FIRST_BODY + "\ndialog " + dir + c.typed + "\nkey S\nticks 1\n";
  script += "dialog " + dir + c.written + "\nkey L\nticks 1\nstate\n";
  ASSERT_EQ(session.run(script), 0) << session.errors;
  EXPECT_EQ(session.errors.find("messagebox:"), std::string::npos) << session.errors;
  ASSERT_EQ(session.states.size(), 2u);
  const std::string carried = fields(session.states[0], "genome")[0];

  ASSERT_TRUE(std::filesystem::is_regular_file(session.dir() / utf8Path(c.written)))
      << "no file named " << c.written;
  EXPECT_EQ(genomeOf(session.file(c.written)), carried);
  // Out of play as an egg, back in play from it: the loaded one comes last.
  const auto after = fields(session.states[1], "genome");
  ASSERT_EQ(after.size(), 6u) << session.errors;
  EXPECT_NE(after[0], carried);
  EXPECT_EQ(after.back(), carried);
}

INSTANTIATE_TEST_SUITE_P(
    Names, UnicodeEgg,
    ::testing::Values(UnicodeCase{"Accented", "caf\u00e9", "caf\u00e9.egg"},
                      UnicodeCase{"IntoAFolder", "J\u00fcrgen/fluffy", "J\u00fcrgen/fluffy.egg"},
                      UnicodeCase{"Japanese", "\u65e5\u672c", "\u65e5\u672c.egg"},
                      UnicodeCase{"Emoji", "egg\U0001F95A", "egg\U0001F95A.egg"},
                      UnicodeCase{"AccentedFolderAndName", "J\u00fcrgen/\u0160t\u011bp\u00e1n.old",
                                  "J\u00fcrgen/\u0160t\u011bp\u00e1n.egg"}),
    [](const ::testing::TestParamInfo<UnicodeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
