#include "platform/host/sdl/message_box_guard.h"

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>

namespace host::sdl {

namespace {
// How soon a box goes once the game must end.
constexpr auto kCheckInterval = std::chrono::milliseconds(50);

// The parent named in /proc/PID/stat; the command name before it may hold
// spaces and parentheses, so the fields are read after its last ")".
pid_t parentOf(const std::string& pid) {
  std::ifstream stat("/proc/" + pid + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return -1;
  std::string::size_type close = line.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(line.substr(close + 1));
  char state = 0;
  long parent = -1;
  fields >> state >> parent;
  return fields ? static_cast<pid_t>(parent) : -1;
}
}  // namespace

std::vector<pid_t> childProcesses() {
  std::vector<pid_t> children;
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return children;
  const pid_t self = getpid();
  while (dirent* entry = readdir(proc)) {
    std::string name = entry->d_name;
    if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
    if (parentOf(name) == self) children.push_back(static_cast<pid_t>(std::atol(name.c_str())));
  }
  closedir(proc);
  return children;
}

MessageBoxGuard::MessageBoxGuard(std::function<bool()> mustEnd)
    : mustEnd_(std::move(mustEnd)), earlier_(childProcesses()),
      watcher_([this](std::stop_token stop) { watch(stop); }) {
  // SDL forks the box's process next. A thread still starting may hold a
  // lock of the memory allocator then, and the copy, which has only this
  // thread, would wait for it forever: no box, and a game that never goes on.
  watching_.wait(false);
}

MessageBoxGuard::~MessageBoxGuard() {
  watcher_.request_stop();
  watcher_.join();
}

void MessageBoxGuard::watch(std::stop_token stop) {
  std::mutex mutex;
  std::condition_variable_any wake;
  std::unique_lock lock(mutex);
  watching_ = true;
  watching_.notify_one();
  while (!stop.stop_requested()) {
    if (mustEnd_()) {
      for (pid_t child : childProcesses()) {
        // The box's process is a copy of the game, with the game's own
        // answer to the quit signals: only SIGKILL ends it.
        if (std::find(earlier_.begin(), earlier_.end(), child) == earlier_.end()) kill(child, SIGKILL);
      }
    }
    wake.wait_for(lock, stop, kCheckInterval, [] { return false; });
  }
}

}  // namespace host::sdl
