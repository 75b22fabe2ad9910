// Global memory blocks: fixed and movable, reallocation, the size cap.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#endif

#include "platform/win32/memory.h"

using namespace win32;

namespace {

// This is 256 MiB, or 268,435,456 bytes, and the tests expect a request of kCap + 1 bytes to be
// refused.
constexpr std::size_t kCap = std::size_t{256} * 1024 * 1024;

// Returns true when every one of the size bytes is zero, and also when size is 0.
bool allZero(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) {
    if (bytes[i] != 0) return false;
  }
  return true;
}

// GPTR asks for a fixed, zero-filled block, so the handle is the address itself. globalBlocksInUse
// rises by one until GlobalFree, which answers null on success.
TEST(GlobalMemory, FixedBlockIsItsOwnAddress) {
  std::size_t before = globalBlocksInUse();
  HGLOBAL block = GlobalAlloc(GPTR, 64);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(GlobalLock(block), block);
  EXPECT_EQ(GlobalHandle(block), block);
  EXPECT_EQ(GlobalSize(block), 64u);
  EXPECT_TRUE(allZero(block, 64));
  EXPECT_EQ(globalBlocksInUse(), before + 1);
  EXPECT_EQ(GlobalFree(block), nullptr);
  EXPECT_EQ(globalBlocksInUse(), before);
}

// GHND asks for a movable, zero-filled block: locking it gives an address distinct from the
// handle, and GlobalHandle maps that address back to the handle.
TEST(GlobalMemory, MovableBlockLocksAndKeepsItsHandleAcrossReAlloc) {
  std::size_t before = globalBlocksInUse();
  HGLOBAL block = GlobalAlloc(GHND, 16);
  ASSERT_NE(block, nullptr);
  auto* data = static_cast<unsigned char*>(GlobalLock(block));
  ASSERT_NE(data, nullptr);
  EXPECT_NE(static_cast<void*>(data), block);
  EXPECT_EQ(GlobalHandle(data), block);
  EXPECT_TRUE(allZero(data, 16));
  std::memset(data, 0xAB, 16);
  // Only one lock was taken, so this unlock drops the lock count to zero and answers FALSE.
  EXPECT_EQ(GlobalUnlock(block), FALSE);  // no longer locked

  // Unlocked, it may move; the handle stays and the contents come along.
  HGLOBAL grown = GlobalReAlloc(block, 1 << 20, GMEM_ZEROINIT);
  // Growing from 16 to 1,048,576 bytes keeps the handle. GMEM_ZEROINIT zeroes the 1,048,560 new
  // bytes, while the first 16 keep their 0xAB.
  EXPECT_EQ(grown, block);
  EXPECT_EQ(GlobalSize(block), std::size_t{1} << 20);
  data = static_cast<unsigned char*>(GlobalLock(block));
  EXPECT_EQ(data[0], 0xAB);
  EXPECT_EQ(data[15], 0xAB);
  EXPECT_TRUE(allZero(data + 16, (1 << 20) - 16));
  GlobalUnlock(block);
  EXPECT_EQ(GlobalFree(block), nullptr);
  EXPECT_EQ(globalBlocksInUse(), before);
}

TEST(GlobalMemory, LockedMovableBlockDoesNotMoveUnlessAllowed) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 32);
  void* data = GlobalLock(block);
  // The block is locked and GMEM_MOVEABLE is not given, so growth fails and the size stays 32.
  EXPECT_EQ(GlobalReAlloc(block, 1 << 16, 0), nullptr);
  EXPECT_EQ(GlobalSize(block), 32u);
  // Shrinking a locked block keeps it where it is.
  EXPECT_EQ(GlobalReAlloc(block, 8, 0), block);
  EXPECT_EQ(GlobalLock(block), data);
  GlobalUnlock(block);
  // The lock count here is 1 (locked at the start and again above, then unlocked once).
  // GMEM_MOVEABLE therefore lets the block grow while still locked, and the next unlock brings the
  // count to zero.
  EXPECT_EQ(GlobalReAlloc(block, 1 << 16, GMEM_MOVEABLE), block);
  EXPECT_EQ(GlobalUnlock(block), FALSE);
  GlobalFree(block);
}

TEST(GlobalMemory, MovedFixedBlockIsKnownByItsNewAddress) {
  HGLOBAL block = GlobalAlloc(GMEM_FIXED, 8);
  std::memcpy(block, "abcdefg", 8);
  // A fixed block may get a new address when it is allowed to move. The old address then counts as
  // unknown and reports size 0.
  HGLOBAL moved = GlobalReAlloc(block, 1 << 20, GMEM_MOVEABLE);
  ASSERT_NE(moved, nullptr);
  // The eight copied bytes include the NUL of "abcdefg", so the string compare stops there.
  EXPECT_STREQ(static_cast<char*>(moved), "abcdefg");
  EXPECT_EQ(GlobalSize(moved), std::size_t{1} << 20);
  if (moved != block) {
    EXPECT_EQ(GlobalSize(block), 0u);
  }
  EXPECT_EQ(GlobalFree(moved), nullptr);
}

TEST(GlobalMemory, SizeCapRefusesAbsurdRequests) {
  std::size_t before = globalBlocksInUse();
  EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, kCap + 1), nullptr);
  EXPECT_EQ(GlobalAlloc(GMEM_FIXED, static_cast<std::size_t>(-1)), nullptr);
  // Neither refused request creates a block, and below, a refused reallocation leaves the old size
  // of 4.
  EXPECT_EQ(globalBlocksInUse(), before);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
  EXPECT_EQ(GlobalReAlloc(block, kCap + 1, GMEM_MOVEABLE), nullptr);
  EXPECT_EQ(GlobalSize(block), 4u);
  GlobalFree(block);
}

TEST(GlobalMemory, UnknownHandlesAreRefusedWithoutHarm) {
  int local = 0;
  // The address of a local was never handed out, so every call refuses it. GlobalFree signals
  // failure by returning the handle it was given.
  HGLOBAL bogus = &local;
  EXPECT_EQ(GlobalLock(bogus), nullptr);
  EXPECT_EQ(GlobalUnlock(bogus), FALSE);
  EXPECT_EQ(GlobalSize(bogus), 0u);
  EXPECT_EQ(GlobalReAlloc(bogus, 8, 0), nullptr);
  EXPECT_EQ(GlobalFree(bogus), bogus);
  EXPECT_EQ(GlobalHandle(&local), nullptr);
  EXPECT_EQ(GlobalLock(nullptr), nullptr);

  HGLOBAL block = GlobalAlloc(GHND, 4);
  EXPECT_EQ(GlobalFree(block), nullptr);
  EXPECT_EQ(GlobalFree(block), block);  // double free is refused
}

TEST(GlobalMemory, ZeroSizedBlocksAreValid) {
  HGLOBAL block = GlobalAlloc(GHND, 0);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(GlobalSize(block), 0u);
  // Even a block of zero bytes locks to a non-null address.
  EXPECT_NE(GlobalLock(block), nullptr);
  GlobalUnlock(block);
  EXPECT_EQ(GlobalFree(block), nullptr);
}

}  // namespace

#ifndef _WIN32

// A limit of the process's own, below what the machine has free, bounds what
// is said to be available: past it an allocation fails however much is free.
TEST(MemoryStatus, TheProcessLimitsBoundWhatIsAvailable) {
  constexpr unsigned long long kRoom = 64ull * 1024 * 1024;
  // The limit and the field of /proc/self/statm (0-based) it is counted on.
  const std::pair<int, int> limits[] = {{RLIMIT_AS, 0}, {RLIMIT_DATA, 5}};
  for (const auto& [resource, field] : limits) {
    SCOPED_TRACE(resource == RLIMIT_AS ? "address space" : "data");
    // The limit is set in a child process so the test process keeps its own limits, and the child
    // reports its result only through its exit code.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::ifstream statm("/proc/self/statm");
      unsigned long long pages = 0;
      // Reads fields 0 through field and keeps the last one read.
      for (int i = 0; i <= field; ++i) statm >> pages;
      rlimit limit{};
      getrlimit(resource, &limit);
      // The limit is current use plus 64 MiB, so at most 64 MiB more can be taken. For example,
      // 10,000 pages of 4096 bytes give 40,960,000 + 67,108,864 = 108,068,864 bytes.
      limit.rlim_cur = pages * static_cast<unsigned long long>(sysconf(_SC_PAGESIZE)) + kRoom;
      if (setrlimit(resource, &limit) != 0) _exit(2);
      MEMORYSTATUS status;
      GlobalMemoryStatus(&status);
      // _exit ends the child without running the test framework's exit handlers.
      _exit(status.dwAvailPhys > 0 && status.dwAvailPhys <= kRoom ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the limit was not heeded; 2: it could not be set";
  }
}
#endif
