// The inbox's watch tells of files renamed or written in, without waiting.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/host/posix/folder_watch.h"
#include "temp_folder.h"

namespace fs = std::filesystem;
using host::posix::FolderWatch;

namespace {

TEST(FolderWatch, TellsOfEachArrivalOnceAndOfNothingElse) {
  TempFolder inbox;
  TempFolder elsewhere;
  // takeChange reports whether anything arrived since the last call, clears the report, and does
  // not block.
  FolderWatch watch(inbox.path());
  ASSERT_TRUE(watch.watching());
  EXPECT_FALSE(watch.takeChange()) << "nothing arrived yet";

  // A file written in another folder is not reported until it is renamed into the inbox.
  std::ofstream(elsewhere.path() / "request") << "x";
  EXPECT_FALSE(watch.takeChange()) << "a file in another folder";
  fs::rename(elsewhere.path() / "request", inbox.path() / "request");
  EXPECT_TRUE(watch.takeChange()) << "renamed in";
  EXPECT_FALSE(watch.takeChange()) << "told once";

  std::ofstream(inbox.path() / "written") << "x";
  EXPECT_TRUE(watch.takeChange()) << "written in";
  // Removing a file creates no report.
  fs::remove(inbox.path() / "written");
  EXPECT_FALSE(watch.takeChange()) << "a removal is no arrival";

  // Many arrivals between looks are one change.
  for (int i = 0; i < 500; ++i) std::ofstream(inbox.path() / ("many" + std::to_string(i))) << "x";
  EXPECT_TRUE(watch.takeChange());
  EXPECT_FALSE(watch.takeChange()) << "the whole queue was read";
}

TEST(FolderWatch, AFolderThatIsNotThereIsNotWatched) {
  TempFolder root;
  // A missing folder is reported as not watched, and takeChange then always gives false instead of
  // an error.
  FolderWatch watch(root.path() / "missing");
  EXPECT_FALSE(watch.watching());
  EXPECT_FALSE(watch.takeChange());
}

}  // namespace
