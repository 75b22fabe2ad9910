// SDL shows a message box from a process of its own and waits for that
// process without a bound, through every signal. While a box is open, the
// guard ends that process once the game must end (a quit signal, a lost
// display), so the wait returns and the box counts as dismissed.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace host::sdl {

class MessageBoxGuard {
 public:
  // mustEnd is asked from another thread: it may only read atomics.
  explicit MessageBoxGuard(std::function<bool()> mustEnd);
  MessageBoxGuard(const MessageBoxGuard&) = delete;
  MessageBoxGuard& operator=(const MessageBoxGuard&) = delete;
  ~MessageBoxGuard();

 private:
  void watch(std::stop_token stop);

  std::function<bool()> mustEnd_;
  // Children that were there before the box: not the box's.
  std::vector<pid_t> earlier_;
  std::atomic<bool> watching_{false};
  std::jthread watcher_;
};

// The processes whose parent is this one.
std::vector<pid_t> childProcesses();

}  // namespace host::sdl
