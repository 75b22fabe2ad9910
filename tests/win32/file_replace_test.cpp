// Saving a file whole, the way the player had it: links, modes, folders that
// take no new file, leftovers of killed saves, and a full disk.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/win32/file_replace.h"

namespace {

namespace fs = std::filesystem;

// Reads the whole file as bytes; a file that cannot be opened reads as an empty string.
std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Counts entries whose names contain ".tmp-", the save's temporary files; 0 after a save means
// none were left behind.
int temporaries(const fs::path& folder) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(folder))
    count += entry.path().filename().string().find(".tmp-") != std::string::npos ? 1 : 0;
  return count;
}

class FileReplace : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp makes the folder and writes its unique name over the X's, so the string must be
    // writable; it returns null on failure.
    std::string pattern = (fs::temp_directory_path() / "wz-replace-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    // Owner access is restored first because a test may leave the folder at 0555, and remove_all
    // could not delete its entries otherwise.
    fs::permissions(dir_, fs::perms::owner_all, ignored);
    fs::remove_all(dir_, ignored);
  }
  fs::path dir_;
};

TEST_F(FileReplace, LinkStaysALinkAndItsTargetIsReplaced) {
  fs::create_directory(dir_ / "real");
  writeText(dir_ / "real" / "game.dat", "old");
  // The link is relative, resolved from dir_; the save must write through it to real/game.dat
  // rather than put a plain file in the link's place.
  fs::create_symlink("real/game.dat", dir_ / "game.dat");
  ASSERT_TRUE(replaceFileSafely((dir_ / "game.dat").string(), "new").ok());
  EXPECT_TRUE(fs::is_symlink(dir_ / "game.dat"));
  EXPECT_EQ(readText(dir_ / "real" / "game.dat"), "new");
  EXPECT_EQ(temporaries(dir_), 0);
  // Both folders are checked because a temporary could be made next to the link or next to its
  // target.
  EXPECT_EQ(temporaries(dir_ / "real"), 0);

  // A link to a file not yet there makes that file.
  fs::create_symlink("real/later.dat", dir_ / "later.dat");
  ASSERT_TRUE(replaceFileSafely((dir_ / "later.dat").string(), "made").ok());
  EXPECT_TRUE(fs::is_symlink(dir_ / "later.dat"));
  EXPECT_EQ(readText(dir_ / "real" / "later.dat"), "made");
}

TEST_F(FileReplace, PermissionBitsAreKept) {
  for (mode_t mode : {0600, 0640, 0644, 0664}) {
    fs::path file = dir_ / "game.dat";
    writeText(file, "old");
    ASSERT_EQ(chmod(file.c_str(), mode), 0);
    ASSERT_TRUE(replaceFileSafely(file.string(), "new").ok());
    struct stat info{};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
    // file-type bits.
    EXPECT_EQ(info.st_mode & 07777, mode) << std::oct << mode;
    EXPECT_EQ(readText(file), "new");
  }
}

TEST_F(FileReplace, LeftoversOfKilledSavesAreRemovedButNotOthers) {
  fs::path file = dir_ / "game.dat";
  writeText(file, "old");
  // Process ids that cannot be running: above the system's limit.
  writeText(dir_ / "game.dat.tmp-999999999-0", "half");
  writeText(dir_ / "game.dat.tmp-999999998-3", "half");
  writeText(dir_ / "game.dat.tmp-garbage", "half");
  // A save in progress by a living process, and files that only look alike.
  std::string alive = "game.dat.tmp-" + std::to_string(getppid()) + "-0";
  writeText(dir_ / alive, "busy");
  writeText(dir_ / "other.dat.tmp-999999999-0", "not ours");
  writeText(dir_ / "game.dat.keep", "not ours");
  ASSERT_TRUE(replaceFileSafely(file.string(), "new").ok());
  EXPECT_EQ(readText(file), "new");
  EXPECT_FALSE(fs::exists(dir_ / "game.dat.tmp-999999999-0"));
  EXPECT_FALSE(fs::exists(dir_ / "game.dat.tmp-999999998-3"));
  EXPECT_FALSE(fs::exists(dir_ / "game.dat.tmp-garbage"));
  EXPECT_TRUE(fs::exists(dir_ / alive));
  EXPECT_TRUE(fs::exists(dir_ / "other.dat.tmp-999999999-0"));
  EXPECT_TRUE(fs::exists(dir_ / "game.dat.keep"));
}

// The folder refuses new files but the file itself may be written. Root
// writes anywhere, so a root run does the save as an unprivileged user.
TEST_F(FileReplace, FolderThatTakesNoNewFileGetsTheFileRewrittenInPlace) {
  fs::path file = dir_ / "game.dat";
  writeText(file, "an old population, longer than the new one");
  const uid_t nobody = 65534;
  if (geteuid() == 0) {
    ASSERT_EQ(chown(file.c_str(), nobody, nobody), 0);
    // As root the folder stays 0755 and owned by root, so nobody cannot create files there but
    // owns game.dat; otherwise 0555 takes away write permission from everyone.
    ASSERT_EQ(chmod(dir_.c_str(), 0755), 0);
  } else {
    ASSERT_EQ(chmod(dir_.c_str(), 0555), 0);
  }
  // The save runs in a child so that setuid affects only that process; exit status 0 carries both
  // checks back, 1 a failed check, 3 a failed switch of user.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (geteuid() == 0 && (setgid(nobody) != 0 || setuid(nobody) != 0)) _exit(3);
    WriteOutcome saved = replaceFileSafely(file.string(), "new");
    // A file that does not exist yet cannot be rewritten in place, so a save of it in this folder
    // must fail with EACCES.
    WriteOutcome refused = replaceFileSafely((dir_ / "fresh.dat").string(), "new");
    _exit(saved.ok() && refused.error == EACCES ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(readText(file), "new");
  EXPECT_FALSE(fs::exists(dir_ / "fresh.dat"));
}

TEST_F(FileReplace, FullDiskKeepsTheOldFileAndSaysWhy) {
  fs::path disk = dir_ / "disk";
  fs::create_directory(disk);
  // Mounting a 64 KiB tmpfs needs privilege; without it the test is skipped rather than failed.
  if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0) {
    GTEST_SKIP() << "no small disk to fill: mount refused (" << systemErrorText(errno) << ")";
  }
  // Detaches the mount when the test body ends, failed EXPECTs included, so TearDown can remove
  // dir_.
  struct Unmount {
    fs::path at;
    ~Unmount() { umount2(at.c_str(), MNT_DETACH); }
  } unmount{disk};
  fs::path file = disk / "game.dat";
  std::string old = "1\n145.000000 284\n0\n";
  writeText(file, old);
  // 256 KiB is four times the disk's size, so the write must run out of space.
  std::string huge(256 * 1024, 'x');
  WriteOutcome outcome = replaceFileSafely(file.string(), huge);
  EXPECT_EQ(outcome.error, ENOSPC);
  EXPECT_EQ(readText(file), old);
  // The partly written temporary must be gone after the failure as well.
  EXPECT_EQ(temporaries(disk), 0);
  EXPECT_NE(systemErrorText(outcome.error).find("space"), std::string::npos);
}

}  // namespace
