// The generator is deterministic and dat/ never drifts from it.
#include <gtest/gtest.h>

#include "data_files.h"
#include "tests/support/scratch_folder.h"

namespace datagen_test {
namespace {

// Two fresh runs must agree byte for byte, which shows the generator is deterministic. The
// committed dat/ must then hold exactly the same names and bytes.
TEST(Generation, RunsAreIdenticalAndMatchTheCommittedData) {
  const testing_support::ScratchFolder first("datagen"), second("datagen");
  ASSERT_TRUE(runGenerator(first.path()));
  ASSERT_TRUE(runGenerator(second.path()));

  const auto names = fileNames(first.path());
  // This is an ASSERT, so the loop below always walks the full expected list.
  ASSERT_EQ(names, expectedNames());
  EXPECT_EQ(fileNames(second.path()), names);
  EXPECT_EQ(fileNames(repoData()), names) << "dat/ holds other files than the generator writes";
  for (const auto& name : names) {
    const auto fresh = readBytes(first.path() / name);
    EXPECT_EQ(readBytes(second.path() / name), fresh) << name << " differs between two runs";
    EXPECT_EQ(readBytes(repoData() / name), fresh) << "dat/" << name << " is stale; run scripts/gen-data.sh";
  }
}

// A missing output argument and an output folder that cannot be created must both give a nonzero
// status. Stderr is discarded to keep test logs quiet.
TEST(Generation, RefusesABadCommandLineAndAnUnwritableFolder) {
  const std::string tool = std::string("'") + WZ_DATAGEN + "'";
  EXPECT_NE(std::system((tool + " 2>/dev/null").c_str()), 0);
  EXPECT_NE(std::system((tool + " /nonexistent/wz-datagen-out 2>/dev/null").c_str()), 0);
}

}  // namespace
}  // namespace datagen_test
