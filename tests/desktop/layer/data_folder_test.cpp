// Without its data folder the program says once what is missing and where.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/host/desktop/data_folder.h"

namespace {

namespace fs = std::filesystem;
using host::desktop::checkDataFolder;

// A fresh folder of its own under the system's temporary folder.
class DataFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("wuzzles-data-folder-" + std::string(
        testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path root_;
};

TEST_F(DataFolderTest, NamesEveryPlaceLookedInOnce) {
  const fs::path beside = root_ / "program" / "dat";
  const std::optional<std::string> message = checkDataFolder(root_, {beside});
  ASSERT_TRUE(message);
  EXPECT_NE(message->find("pictures and sounds"), std::string::npos) << *message;
  const std::string besideLine = "\n  " + beside.string(), hereLine = "\n  " + (root_ / "dat").string();
  ASSERT_NE(message->find(besideLine), std::string::npos) << *message;
  ASSERT_NE(message->find(hereLine), std::string::npos) << *message;
  EXPECT_LT(message->find(besideLine), message->find(hereLine)) << "in the order looked";
  // The run folder named among the others is not named twice.
  const std::optional<std::string> again = checkDataFolder(root_, {root_ / "dat"});
  ASSERT_TRUE(again);
  EXPECT_EQ(again->find(hereLine), again->rfind(hereLine)) << *again;
}

TEST_F(DataFolderTest, AFolderNamedDatIsEnoughAFileIsNot) {
  std::ofstream(root_ / "dat") << "not a folder";
  EXPECT_TRUE(checkDataFolder(root_));
  fs::remove(root_ / "dat");
  fs::create_directory(root_ / "dat");
  EXPECT_FALSE(checkDataFolder(root_));
}

}  // namespace
