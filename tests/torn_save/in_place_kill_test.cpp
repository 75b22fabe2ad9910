// A population saved in place (the folder takes no new file) and killed at
// every point of the write: what the next start reads is either a whole
// population, old or new, or a file it knows as damaged, keeps aside and
// tells of. Never new creatures spliced with old ones.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/win32/file_replace.h"
#include "playfield/population_file.h"
#include "tests/playfield/world_fixture.h"

namespace {

// Bytes written (and files shortened, one step each) before the process is
// killed; negative: never.
long stepsBeforeKill = -1;
constexpr int KILLED = 86;

}  // namespace

extern "C" ssize_t __real_pwrite(int fd, const void* data, std::size_t size, off_t at);
extern "C" int __real_ftruncate(int fd, off_t length);

extern "C" ssize_t __wrap_pwrite(int fd, const void* data, std::size_t size, off_t at) {
  if (stepsBeforeKill < 0) return __real_pwrite(fd, data, size, at);
  const std::size_t allowed = std::min(size, static_cast<std::size_t>(stepsBeforeKill));
  if (allowed > 0 && __real_pwrite(fd, data, allowed, at) != static_cast<ssize_t>(allowed)) _exit(1);
  stepsBeforeKill -= static_cast<long>(allowed);
  if (allowed < size) _exit(KILLED);
  return static_cast<ssize_t>(size);
}

extern "C" int __wrap_ftruncate(int fd, off_t length) {
  if (stepsBeforeKill == 0) _exit(KILLED);
  if (stepsBeforeKill > 0) --stepsBeforeKill;
  return __real_ftruncate(fd, length);
}

namespace playfield_test {
namespace {

std::string population(int count, const char* genomeLine) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "1\n" + std::to_string(100 + 10 * i) + ".500000 284\n" + genomeLine + "\n";
  return text + "0\n";
}

using InPlaceSave = WorldFixture;

TEST_F(InPlaceSave, AKillAtAnyPointLeavesAWholeFileOrOneKnownAsDamaged) {
  // The old file is longer, so a torn write would leave its tail behind.
  const std::string oldText = population(4, "ff ff ff ff ff ff ff ff ff ff ff ff ff ff ff ff ff ff ff ff ff ff ");
  const std::string newText = population(2, "a3 7 1 0 12 80 4 c 13 2 0 5 9 1 e 11 3 8 6 a b 64 ");
  const uid_t nobody = 65534;
  bool finished = false;
  for (long steps = 0; !finished; ++steps) {
    SCOPED_TRACE("killed after " + std::to_string(steps) + " steps");
    freshPopulationFile(oldText);
    // The folder refuses the save's new file; root is refused nothing, so a
    // root run saves as an unprivileged user who owns only the file.
    if (geteuid() == 0) {
      ASSERT_EQ(chown("game.dat", nobody, nobody), 0);
      ASSERT_EQ(chmod(".", 0755), 0);
    } else {
      ASSERT_EQ(chmod(".", 0555), 0);
    }
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (geteuid() == 0 && (setgid(nobody) != 0 || setuid(nobody) != 0)) _exit(3);
      stepsBeforeKill = steps;
      _exit(replaceFileSafely("game.dat", newText).ok() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(chmod(".", 0755), 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 1) << "the in-place save failed";
    finished = WEXITSTATUS(status) == 0;

    const std::string left = readText("game.dat");
    PopulationReading reading;
    if (told().empty()) {
      // Short of only the end marker's line end, the new file is whole too.
      const bool whole = left == oldText || left == newText || left + "\n" == newText;
      EXPECT_TRUE(whole) << "read as whole:\n" << left;
      EXPECT_FALSE(std::filesystem::exists("game.dat.unreadable"));
    } else {
      EXPECT_EQ(told().size(), 1u);
      EXPECT_EQ(readText("game.dat.unreadable"), left) << "kept aside as it was";
      EXPECT_FALSE(std::filesystem::exists("game.dat"));
    }
    if (finished) {
      EXPECT_EQ(left, newText);
    }
    ASSERT_LT(steps, static_cast<long>(newText.size()) + 10) << "the save never finished";
  }
}

}  // namespace
}  // namespace playfield_test
