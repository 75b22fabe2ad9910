// What the thumbnailer takes for an egg: one whole creature record and
// nothing after it, within a bound.
#include <gtest/gtest.h>

#include <string>

#include "app/egg_picture/egg_check.h"

namespace {

// Twenty-two hex values, each followed by a space, in the form the game writes a genome line.
const std::string GENOME_LINE = "a3 7 ff 0 12 80 4 c 13 2 0 5 9 1 e 11 3 8 6 a b 64 \n";

// One input for isWholeEgg: a label shown on failure, the file bytes, and whether they must be
// taken.
struct EggCase {
  const char* what;
  std::string bytes;
  bool egg;
};

// Spacing and line ends are free, and values such as 1ff or 0x10 are read as the game reads them.
// Whitespace after the record is accepted, except when it pushes the size past EGG_SIZE_LIMIT.
TEST(EggCheck, TakesWholeRecordsOnly) {
  const EggCase cases[] = {
      {"as the game writes it", "145.000000 284\n" + GENOME_LINE, true},
      {"Windows line ends", "145.000000 284\r\n" + std::string("1 2 3 4 5 6 7 8 9 a b c d e f 10 11 12 13 14 15 16 \r\n"), true},
      {"all on one line, trailing space", "1 2 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0   \n\n", true},
      {"values past ff, as the game reads them", "1 2 1ff 0x10 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", true},
      {"empty", "", false},
      {"only white space", " \n\t\n", false},
      {"a genome cut short", "145.000000 284\na3 7 ff 0\n", false},
      {"no ground line", "145.000000\n", false},
      {"text after the record", "145.000000 284\n" + GENOME_LINE + "and more\n", false},
      {"a second record", "145.000000 284\n" + GENOME_LINE + "145.000000 284\n" + GENOME_LINE, false},
      {"plain text", "Dear diary,\n", false},
      {"an infinite x", "inf 284\n" + GENOME_LINE, false},
      {"past the size bound", "145.000000 284\n" + GENOME_LINE + std::string(egg_picture::EGG_SIZE_LIMIT, ' '), false},
      {"a zero byte inside", std::string("145.000000 284\n\0", 16) + GENOME_LINE, false},
  };
  // Each case is checked on its own, so one failure still lets the rest run.
  for (const EggCase& c : cases) EXPECT_EQ(egg_picture::isWholeEgg(c.bytes), c.egg) << c.what;
}

}  // namespace
