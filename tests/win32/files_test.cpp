// Windows-style file calls over POSIX, with backslash names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/win32/files.h"
#include "tests/support/scratch_folder.h"

using namespace win32;

namespace {

// Each test gets a fresh scratch folder whose dat subfolder holds sample.bin with the ten bytes
// 0123456789. The tests open relative names such as dat\\sample.bin and check the results under
// root, so they depend on relative names resolving inside root.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(root / "dat");
    // Binary mode keeps the ten bytes unchanged, so the offsets traced below hold.
    std::ofstream(root / "dat" / "sample.bin", std::ios::binary) << "0123456789";
  }
  testing_support::ScratchWorkingFolder root{"files"};
};

TEST_F(FilesTest, BackslashIsAPathSeparator) {
  // Only the separator changes, and a null name gives an empty string rather than a failure.
  EXPECT_EQ(nativePath("dat\\blob-base.bmp"), "dat/blob-base.bmp");
  EXPECT_EQ(nativePath(nullptr), "");
}

TEST_F(FilesTest, ReadsSeeksAndCloses) {
  OFSTRUCT info;
  HFILE file = OpenFile("dat\\sample.bin", &info, OF_READ);
  ASSERT_NE(file, HFILE_ERROR);
  EXPECT_EQ(info.nErrCode, 0);
  char buffer[8] = {};
  EXPECT_EQ(_lread(file, buffer, 4), 4u);
  EXPECT_EQ(std::string(buffer, 4), "0123");
  // An offset of 0 from FILE_CURRENT moves nothing and reports the position, which is 4 after the
  // four-byte read.
  EXPECT_EQ(_llseek(file, 0, FILE_CURRENT), 4);
  // FILE_END counts from the size: 10 - 2 = 8, which leaves two bytes to read.
  EXPECT_EQ(_llseek(file, -2, FILE_END), 8);
  // A read past the end returns what there is.
  EXPECT_EQ(_lread(file, buffer, 8), 2u);
  EXPECT_EQ(std::string(buffer, 2), "89");
  EXPECT_EQ(_lread(file, buffer, 8), 0u);
  EXPECT_EQ(_llseek(file, 3, FILE_BEGIN), 3);
  // A FILE_BEGIN offset of -10 names a negative position, which is refused with HFILE_ERROR.
  EXPECT_EQ(_llseek(file, -10, FILE_BEGIN), HFILE_ERROR);
  EXPECT_EQ(_lclose(file), 0);
}

#ifndef _WIN32
// A place past what the game's 32-bit position holds is refused, never given
// modulo 2^32, and the file stays where it was. (A sparse file: no disk used.)
TEST_F(FilesTest, SeekPastA32BitPositionIsRefused) {
  // 2^32 + 5 = 4,294,967,301 bytes, which is five more than a 32-bit position can name.
  const std::uintmax_t past4GiB = (std::uintmax_t{1} << 32) + 5;
  { std::ofstream("dat/huge.bin") << "0123"; }
  std::filesystem::resize_file("dat/huge.bin", past4GiB);
  HFILE file = OpenFile("dat\\huge.bin", nullptr, OF_READ);
  ASSERT_NE(file, HFILE_ERROR);
  EXPECT_EQ(_llseek(file, 2, FILE_BEGIN), 2);
  EXPECT_EQ(_llseek(file, 0, FILE_END), HFILE_ERROR);
  // Backing off 5 from the end lands on exactly 2^32, which truncated to 32 bits would be position
  // 0.
  EXPECT_EQ(_llseek(file, -static_cast<LONG>(past4GiB - (std::uintmax_t{1} << 32)), FILE_END), HFILE_ERROR)
      << "4 GiB: would read as 0";
  EXPECT_EQ(_llseek(file, 0, FILE_CURRENT), 2) << "left where it was";
  EXPECT_EQ(_lclose(file), 0);
}
#endif

// OF_CREATE | OF_WRITE makes the file, and reopening with OF_CREATE alone empties an existing one.
TEST_F(FilesTest, CreateWritesAFileThatReadsBack) {
  HFILE file = OpenFile("dat\\out.txt", nullptr, OF_CREATE | OF_WRITE);
  ASSERT_NE(file, HFILE_ERROR);
  EXPECT_EQ(_lwrite(file, "hello", 5), 5u);
  _lclose(file);
  std::ifstream in(root / "dat" / "out.txt");
  std::string text;
  in >> text;
  EXPECT_EQ(text, "hello");
  // Creating again truncates.
  file = OpenFile("dat\\out.txt", nullptr, OF_CREATE);
  ASSERT_NE(file, HFILE_ERROR);
  _lclose(file);
  EXPECT_EQ(std::filesystem::file_size(root / "dat" / "out.txt"), 0u);
}

TEST_F(FilesTest, FailuresAnswerHfileError) {
  OFSTRUCT info;
  EXPECT_EQ(OpenFile("dat\\missing.bmp", &info, OF_READ), HFILE_ERROR);
  // 2 is the Windows code for a file that is not found. An empty name, a null name and a folder
  // fail as well.
  EXPECT_EQ(info.nErrCode, 2);
  EXPECT_EQ(OpenFile("", &info, OF_READ), HFILE_ERROR);
  EXPECT_EQ(OpenFile(nullptr, &info, OF_READ), HFILE_ERROR);
  // A folder is not a file.
  EXPECT_EQ(OpenFile("dat", &info, OF_READ), HFILE_ERROR);
  // Handles this layer did not hand out are refused.
  char buffer[4];
  // _lread answers in UINT, so its failure value is HFILE_ERROR cast to UINT. The handles 0 and
  // 12345 are ones that OpenFile never returned.
  EXPECT_EQ(_lread(HFILE_ERROR, buffer, 4), static_cast<UINT>(HFILE_ERROR));
  EXPECT_EQ(_lread(0, buffer, 4), static_cast<UINT>(HFILE_ERROR));
  EXPECT_EQ(_llseek(12345, 0, FILE_BEGIN), HFILE_ERROR);
  EXPECT_EQ(_lclose(HFILE_ERROR), HFILE_ERROR);
}

TEST_F(FilesTest, AClosedHandleCannotBeUsedAgain) {
  HFILE file = OpenFile("dat\\sample.bin", nullptr, OF_READ);
  ASSERT_NE(file, HFILE_ERROR);
  EXPECT_EQ(_lclose(file), 0);
  char buffer[4];
  // Once closed, the handle is stale: reading it and closing it again both fail.
  EXPECT_EQ(_lread(file, buffer, 4), static_cast<UINT>(HFILE_ERROR));
  EXPECT_EQ(_lclose(file), HFILE_ERROR);
}

}  // namespace
