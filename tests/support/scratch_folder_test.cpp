// The tests' scratch folders: where they go and that nothing stays behind.
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;
using testing_support::ScratchFolder;
using testing_support::ScratchWorkingFolder;

namespace {

// Each label is turned into a folder name by replacing every character that is not a letter, digit
// or '-' with '_', so "Suite/Param.Case/0" and "../up" cannot nest or climb out of the temporary
// folder, and "" still gets the "wz-" prefix and random part.
TEST(ScratchFolder, OneFolderDirectlyInTheTemporaryFolderWhateverTheLabel) {
  const char* labels[] = {"plain", "Suite/Param.Case/0", "../up", "with space", ""};
  for (const char* label : labels) {
    const ScratchFolder folder(label);
    EXPECT_TRUE(fs::is_directory(folder.path())) << label;
    // fs::equivalent compares the folders on disk, not their spellings, so a differently written
    // temporary path still passes.
    EXPECT_TRUE(fs::equivalent(folder.path().parent_path(), fs::temp_directory_path())) << label;
    EXPECT_TRUE(fs::is_empty(folder.path())) << label;
  }
}

TEST(ScratchFolder, EachIsNew) {
  // Same label, so the two names differ only in their random hex part; a name already taken makes
  // the constructor try another.
  const ScratchFolder first("same"), second("same");
  EXPECT_NE(first.path(), second.path());
}

TEST(ScratchFolder, TakesItsWholeTreeAlong) {
  fs::path where;
  {
    const ScratchFolder folder("tree");
    where = folder.path();
    fs::create_directories(folder / "a" / "b");
    std::ofstream(folder / "a" / "b" / "file.png") << "x";
    fs::create_directory_symlink(fs::temp_directory_path(), folder / "link");
  }
  EXPECT_FALSE(fs::exists(where));
  EXPECT_TRUE(fs::is_directory(fs::temp_directory_path())) << "a link inside is not followed";
}

TEST(ScratchFolder, GoesWhenATestFailsHalfway) {
  fs::path where;
  auto failingPart = [&] {
    const ScratchFolder folder("failing");
    where = folder.path();
    std::ofstream(folder / "left.png") << "x";
    // Unwinding runs the folder's destructor, which removes it before EXPECT_THROW catches the
    // exception.
    throw std::runtime_error("the test stops here");
  };
  EXPECT_THROW(failingPart(), std::runtime_error);
  EXPECT_FALSE(fs::exists(where));
}

TEST(ScratchWorkingFolder, IsTheWorkingDirectoryForItsLife) {
  const fs::path before = fs::current_path();
  fs::path where;
  {
    const ScratchWorkingFolder folder("working");
    where = folder.path();
    EXPECT_TRUE(fs::equivalent(fs::current_path(), where));
    // A relative name lands in the scratch folder because the constructor made it the working
    // directory.
    std::ofstream("relative.txt") << "x";
    EXPECT_TRUE(fs::exists(folder / "relative.txt"));
  }
  // The destructor restores the previous directory before the member folder_ is destroyed, so the
  // folder is not the working directory when it is removed.
  EXPECT_EQ(fs::current_path(), before);
  EXPECT_FALSE(fs::exists(where));
}

}  // namespace
