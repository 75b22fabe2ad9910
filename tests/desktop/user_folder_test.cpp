// Where the installed game keeps its files.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "platform/host/posix/user_folder.h"
#include "temp_folder.h"

namespace fs = std::filesystem;
using host::posix::findInstalledData;
using host::posix::InstallLayout;
using host::posix::prepareUserFolder;
using host::posix::userFolder;

namespace {

// The layout's configured folders do not exist, so only the relative path from the program's
// folder can match: prefix/games/../share/games/wuzzles.
TEST(UserFolder, InstalledWhenDataLiesBesideTheProgram) {
  TempFolder prefix;
  // Configured for elsewhere: the program was moved with its data.
  const InstallLayout layout{"/nonexistent/games", "/nonexistent/share/games/wuzzles", "../share/games/wuzzles"};
  fs::create_directories(prefix.path() / "games");
  // The program's folder exists but the relative data folder does not, so the result is not
  // installed.
  EXPECT_FALSE(findInstalledData(prefix.path() / "games" / "wuzzles", layout).installed) << "no data folder yet";
  fs::create_directories(prefix.path() / "share" / "games" / "wuzzles");
  auto found = findInstalledData(prefix.path() / "games" / "wuzzles", layout);
  ASSERT_TRUE(found.installed);
  ASSERT_TRUE(found.folder);
  // Compared against `fs::canonical` so the ".." in the relative path is resolved on both sides.
  EXPECT_EQ(*found.folder, fs::canonical(prefix.path() / "share" / "games" / "wuzzles"));
  // A build tree: nothing where the data would be.
  TempFolder build;
  fs::create_directories(build.path() / "app");
  // No data beside a program outside the configured folder means no installation at all.
  EXPECT_FALSE(findInstalledData(build.path() / "app" / "wuzzles", layout).installed);
}

// A program in the configured binary folder counts as installed even when no data is found;
// `folder` is then empty and `lookedIn` lists each candidate.
TEST(UserFolder, InConfiguredFolderFindsConfiguredDataOrNamesWhereItLooked) {
  TempFolder root;
  const fs::path bin = root.path() / "usr" / "games";
  const fs::path data = root.path() / "opt" / "wuzzles-data";
  fs::create_directories(bin);
  const InstallLayout layout{bin, data, "../share/games/wuzzles"};
  auto missing = findInstalledData(bin / "wuzzles", layout);
  EXPECT_TRUE(missing.installed);
  EXPECT_FALSE(missing.folder);
  // The relative candidate, lexically normalised, comes before the configured data folder; vector
  // equality checks this order.
  const std::vector<fs::path> places{(bin / "../share/games/wuzzles").lexically_normal(), data};
  // Both candidates are expected even though neither exists yet.
  EXPECT_EQ(missing.lookedIn, places);
  fs::create_directories(data);
  auto found = findInstalledData(bin / "wuzzles", layout);
  ASSERT_TRUE(found.folder);
  EXPECT_EQ(*found.folder, fs::canonical(data));
}

// The XDG value is used only when it is an absolute path; otherwise HOME/.local/share is used, and
// a missing or relative HOME gives no folder.
TEST(UserFolder, FromEnvironment) {
  const struct {
    const char* xdg;
    const char* home;
    std::optional<fs::path> folder;
  } cases[] = {
      {"/x/data", "/home/p", fs::path("/x/data/wuzzles")},
      {nullptr, "/home/p", fs::path("/home/p/.local/share/wuzzles")},
      {"", "/home/p", fs::path("/home/p/.local/share/wuzzles")},
      {"relative", "/home/p", fs::path("/home/p/.local/share/wuzzles")},
      {nullptr, nullptr, std::nullopt},
      {nullptr, "relative", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(userFolder("wuzzles", c.xdg, c.home), c.folder);
}

// `user` is nested two levels below the temp folder, so `prepareUserFolder` has to create its
// parents. Only `data` exists before each test.
class PrepareUserFolder : public ::testing::Test {
 protected:
  TempFolder temp;
  fs::path data = temp.path() / "installed-dat";
  fs::path user = temp.path() / "nested" / "wuzzles";
  std::string reason;
  void SetUp() override { fs::create_directories(data); }
};

TEST_F(PrepareUserFolder, CreatesFolderAndLink) {
  ASSERT_TRUE(prepareUserFolder(user, data, reason)) << reason;
  EXPECT_TRUE(fs::is_directory(user));
  EXPECT_TRUE(fs::is_symlink(user / "dat"));
  // `read_symlink` returns the raw target, so the link must hold `data` exactly as passed, an
  // absolute path.
  EXPECT_EQ(fs::read_symlink(user / "dat"), data);
  // Running it again on a ready folder succeeds and leaves the link as it was.
  ASSERT_TRUE(prepareUserFolder(user, data, reason)) << "a second start changes nothing";
  EXPECT_EQ(fs::read_symlink(user / "dat"), data);
}

// A `dat` link to another target is replaced with one to the current data.
TEST_F(PrepareUserFolder, RefreshesALinkThatPointsElsewhere) {
  fs::create_directories(user);
  fs::create_directory_symlink(temp.path() / "old-prefix", user / "dat");
  ASSERT_TRUE(prepareUserFolder(user, data, reason)) << reason;
  EXPECT_EQ(fs::read_symlink(user / "dat"), data);
}

// A real `dat` directory is left alone, contents included, instead of being swapped for a link.
TEST_F(PrepareUserFolder, KeepsThePlayersOwnDataFolder) {
  fs::create_directories(user / "dat");
  std::ofstream(user / "dat" / "mine.bmp") << "x";
  ASSERT_TRUE(prepareUserFolder(user, data, reason)) << reason;
  EXPECT_FALSE(fs::is_symlink(user / "dat"));
  EXPECT_TRUE(fs::exists(user / "dat" / "mine.bmp"));
}

// A regular file where the folder should go makes it fail, and `reason` must name that path.
TEST_F(PrepareUserFolder, FailsCleanlyWhereAFileBlocksTheFolder) {
  fs::create_directories(user.parent_path());
  std::ofstream(user) << "not a folder";
  EXPECT_FALSE(prepareUserFolder(user, data, reason));
  EXPECT_NE(reason.find(user.string()), std::string::npos);
}

}  // namespace
