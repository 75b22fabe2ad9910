// The memory drive must answer the file calls as the disk does, and the
// disk must never be touched.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "platform/win32/file_replace.h"
#include "platform/win32/files.h"
#include "tests/support/memory_drive/memory_drive.h"
#include "tests/support/scratch_folder.h"

using namespace win32;

namespace {

// The drive is emptied again whatever the test does.
class MemoryDriveTest : public ::testing::Test {
 protected:
  // Emptying at both ends keeps files put by one test, even a failed one, out of the next.
  void SetUp() override { memory_drive::empty(); }
  void TearDown() override { memory_drive::empty(); }
  // True while nothing has been written into the scratch folder; the drive's writes must stay in
  // memory.
  bool folderEmpty() const { return std::filesystem::is_empty(root.path()); }
  testing_support::ScratchWorkingFolder root{"memory-drive"};
};

// One file call. Read uses amount as the byte count and ignores origin. Seek uses amount as the
// offset and origin as FILE_BEGIN, FILE_CURRENT, FILE_END, or any other value to see it refused.
struct Step {
  enum Kind { Read, Seek } kind;
  LONG amount;  // bytes to read, or the offset
  int origin;   // for seeks
};

// Every result of the steps, on one open file of the drive.
std::vector<long long> run(const char* name, const std::vector<Step>& steps) {
  // Results form one flat list: 0 or -1 for the open, then for each seek the new position or
  // HFILE_ERROR, for each read the count followed by every byte as 0 to 255, and last the close
  // result. A single comparison then shows any difference.
  std::vector<long long> results;
  HFILE file = OpenFile(name, nullptr, OF_READ);
  results.push_back(file == HFILE_ERROR ? -1 : 0);
  if (file == HFILE_ERROR) return results;
  for (const Step& step : steps) {
    if (step.kind == Step::Seek) {
      results.push_back(_llseek(file, step.amount, step.origin));
      continue;
    }
    std::string buffer(static_cast<std::size_t>(step.amount), '\0');
    const UINT got = _lread(file, buffer.data(), static_cast<UINT>(step.amount));
    results.push_back(got);
    // A failed read adds no bytes.
    if (got != static_cast<UINT>(HFILE_ERROR)) {
      for (UINT i = 0; i < got; ++i) results.push_back(static_cast<unsigned char>(buffer[i]));
    }
  }
  results.push_back(_lclose(file));
  return results;
}

// The same steps on the disk, with the system's own calls (what the file
// layer's disk version makes of them).
std::vector<long long> runOnDisk(const std::string& path, const std::vector<Step>& steps) {
  std::vector<long long> results;
  const int file = ::open(path.c_str(), O_RDONLY);
  results.push_back(file < 0 ? -1 : 0);
  if (file < 0) return results;
  for (const Step& step : steps) {
    if (step.kind == Step::Seek) {
      // Origins map to lseek's whence values. An unknown origin is never passed on and counts as a
      // failed seek.
      const int whence = step.origin == FILE_BEGIN     ? SEEK_SET
                         : step.origin == FILE_CURRENT ? SEEK_CUR
                         : step.origin == FILE_END     ? SEEK_END
                                                       : -1;
      const off_t position = whence < 0 ? -1 : ::lseek(file, step.amount, whence);
      // A failed lseek is stored as HFILE_ERROR so it matches the file layer's seek error.
      results.push_back(position < 0 ? HFILE_ERROR : position);
      continue;
    }
    std::string buffer(static_cast<std::size_t>(step.amount), '\0');
    const ssize_t got = ::read(file, buffer.data(), buffer.size());
    results.push_back(got);
    for (ssize_t i = 0; i < got; ++i) results.push_back(static_cast<unsigned char>(buffer[i]));
  }
  results.push_back(::close(file));
  return results;
}

TEST_F(MemoryDriveTest, ReadsAndSeeksAnswerAsTheDiskDoes) {
  // The explicit length 16 keeps the zero byte and everything after it, which a plain C string
  // would cut off.
  const std::string content("RIFF\0\x01\x02WAVE tail", 16);
  struct Case {
    const char* what;
    std::vector<Step> steps;
  };
  // Worked cases on these 16 bytes. Reads of 5, 5, 9 and 3 return 5, 5, 6 and 0. Read 2, seek +3
  // to 5, read 3 to 8, seek -4 to 4, read 2. Seeks to -1 from either end fail and leave the
  // position at 0. A seek to 40 succeeds, but the read there returns 0 and the position stays at
  // 40.
  const Case cases[] = {
      {"whole file in one read", {{Step::Read, 64, 0}}},
      {"short reads to the end and past it", {{Step::Read, 5, 0}, {Step::Read, 5, 0}, {Step::Read, 9, 0}, {Step::Read, 3, 0}}},
      {"size from the end, back to the start", {{Step::Seek, 0, FILE_END}, {Step::Seek, 0, FILE_BEGIN}, {Step::Read, 4, 0}}},
      {"relative seeks", {{Step::Read, 2, 0}, {Step::Seek, 3, FILE_CURRENT}, {Step::Read, 3, 0}, {Step::Seek, -4, FILE_CURRENT}, {Step::Read, 2, 0}}},
      {"seek before the start fails", {{Step::Seek, -1, FILE_BEGIN}, {Step::Seek, -17, FILE_END}, {Step::Read, 2, 0}}},
      {"seek past the end, then read nothing", {{Step::Seek, 40, FILE_BEGIN}, {Step::Read, 4, 0}, {Step::Seek, 0, FILE_CURRENT}}},
      {"unknown origin", {{Step::Seek, 0, 7}, {Step::Read, 1, 0}}},
      {"empty read", {{Step::Read, 0, 0}, {Step::Seek, 0, FILE_CURRENT}}},
  };
  std::ofstream(root.path() / "sample.wav", std::ios::binary) << content;
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    const std::vector<long long> onDisk = runOnDisk((root.path() / "sample.wav").string(), test.steps);
    // Each case opens the file afresh, so on both sides the reads start at offset 0.
    memory_drive::put("sample.wav", content);
    EXPECT_EQ(run("sample.wav", test.steps), onDisk);
  }
}

TEST_F(MemoryDriveTest, NamesAreTheGamesOwnAndNothingTouchesTheDisk) {
  memory_drive::put("dat\\picture.bmp", "BM");
  OFSTRUCT info;
  // The drive holds the name with a backslash and opening it with a slash finds it, so both
  // separators name one file.
  HFILE file = OpenFile("dat/picture.bmp", &info, OF_READ);
  ASSERT_NE(file, HFILE_ERROR);
  EXPECT_EQ(info.nErrCode, 0);
  _lclose(file);
  EXPECT_EQ(OpenFile("dat\\other.bmp", &info, OF_READ), HFILE_ERROR);
  // 2 is the Win32 code for a file that is not found.
  EXPECT_EQ(info.nErrCode, 2);

  EXPECT_TRUE(replaceFileSafely("game.dat", "0\n").ok());
  EXPECT_EQ(memory_drive::bytesOf("game.dat"), std::optional<std::string>("0\n"));
  EXPECT_TRUE(fileExists("game.dat"));
  EXPECT_TRUE(nameIsTaken("game.dat"));
  EXPECT_EQ(renameFile("game.dat", "game.dat.unreadable"), 0);
  EXPECT_FALSE(nameIsTaken("game.dat"));
  EXPECT_EQ(memory_drive::bytesOf("game.dat.unreadable"), std::optional<std::string>("0\n"));
  // Renaming a name that no longer exists fails.
  EXPECT_NE(renameFile("game.dat", "elsewhere"), 0);

  file = OpenFile("dat\\new.bin", nullptr, OF_CREATE | OF_WRITE);
  ASSERT_NE(file, HFILE_ERROR);
  EXPECT_EQ(_lwrite(file, "abc", 3), 3u);
  // Seeking past the end and writing there fills the gap with zero bytes: "abc", two zeros, then
  // "z", six bytes in all.
  EXPECT_EQ(_llseek(file, 5, FILE_BEGIN), 5);
  EXPECT_EQ(_lwrite(file, "z", 1), 1u);
  _lclose(file);
  EXPECT_EQ(memory_drive::bytesOf("dat/new.bin"), std::optional<std::string>(std::string("abc\0\0z", 6)));

  // Every call above went to the drive, so the real folder is still empty.
  EXPECT_TRUE(folderEmpty());
}

TEST_F(MemoryDriveTest, TextStreamsReadEveryByteAndTellAMissingFile) {
  // Longer than a stream's buffer, with a zero byte and no final new line.
  std::string content(3000, 'x');
  content[1500] = '\0';
  content += "end";
  memory_drive::put("game.dat", content);
  TextFileForReading opened = openTextFileForReading("game.dat");
  ASSERT_NE(opened.stream, nullptr);
  std::string read;
  // fgetc returns the zero byte at 1500 like any other, so all 3003 bytes arrive.
  for (int c; (c = std::fgetc(opened.stream)) != EOF;) read.push_back(static_cast<char>(c));
  EXPECT_EQ(read, content);
  EXPECT_TRUE(std::feof(opened.stream));
  EXPECT_FALSE(std::ferror(opened.stream));
  std::fclose(opened.stream);

  memory_drive::put("empty.egg", "");
  opened = openTextFileForReading("empty.egg");
  ASSERT_NE(opened.stream, nullptr);
  // An empty file still opens, and its first read is EOF.
  EXPECT_EQ(std::fgetc(opened.stream), EOF);
  std::fclose(opened.stream);

  opened = openTextFileForReading("none.egg");
  EXPECT_EQ(opened.stream, nullptr);
  // A missing name gives no stream and is flagged as missing, not as something that is not a file.
  EXPECT_TRUE(opened.missing);
  EXPECT_FALSE(opened.notAFile);
}

TEST_F(MemoryDriveTest, AnOpenFileKeepsWhatItOpened) {
  memory_drive::put("game.dat", "old");
  HFILE file = OpenFile("game.dat", nullptr, OF_READ);
  ASSERT_NE(file, HFILE_ERROR);
  // Replacing the file leaves an open handle alone: it still reads the bytes it opened.
  EXPECT_TRUE(replaceFileSafely("game.dat", "new").ok());
  char buffer[3];
  EXPECT_EQ(_lread(file, buffer, 3), 3u);
  EXPECT_EQ(std::string(buffer, 3), "old");
  // Read-only handles do not write.
  EXPECT_EQ(_lwrite(file, "x", 1), static_cast<UINT>(HFILE_ERROR));
  EXPECT_EQ(_lclose(file), 0);
  // A second close fails, and so does reading through the closed handle.
  EXPECT_EQ(_lclose(file), HFILE_ERROR);
  EXPECT_EQ(_lread(file, buffer, 1), static_cast<UINT>(HFILE_ERROR));
}

TEST_F(MemoryDriveTest, EmptyingRemovesFilesButNotWhatIsOpen) {
  std::ofstream(root.path() / "game.dat") << "on disk";
  // A disk file of the same name is not seen, because the file layer looks only at the drive.
  EXPECT_FALSE(fileExists("game.dat"));
  memory_drive::put("game.dat", "in memory");
  HFILE file = OpenFile("game.dat", nullptr, OF_READ);
  ASSERT_NE(file, HFILE_ERROR);
  memory_drive::empty();
  EXPECT_FALSE(memory_drive::bytesOf("game.dat"));
  EXPECT_FALSE(nameIsTaken("game.dat"));
  EXPECT_TRUE(openTextFileForReading("game.dat").missing);
  char text[9] = {};
  // Emptying the drive removes the name everywhere, yet the handle opened earlier still reads all
  // 9 bytes.
  EXPECT_EQ(_lread(file, text, 9), 9u);
  EXPECT_EQ(std::string(text, 9), "in memory");
  EXPECT_EQ(_lclose(file), 0);
}

}  // namespace
