/*
 * Finds and runs an external file-chooser program, then reads its answer from a pipe. findProgram
 * resolves a bare name against a search path, and the argument builders produce the program's
 * option list. runChooserProgram forks, points the child's stdin and stderr at /dev/null and its
 * stdout at a pipe, and learns through a second close-on-exec pipe whether exec failed. While it
 * waits it calls the caller's pump, first while draining output and then while reaping the child,
 * and it turns the exit status and first output line into the result.
 */
#include "platform/host/desktop/external_dialog.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace host::desktop {

namespace {

constexpr int kPumpIntervalMs = 20;
// Far more than any path; stops a misbehaving program from filling memory.
constexpr std::size_t kMaxOutput = 64 * 1024;

class Fd {
 public:
  Fd() = default;
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() { reset(); }
  int get() const { return fd_; }
  void reset(int fd = -1) {
    if (fd_ >= 0) close(fd_);
    fd_ = fd;
  }

 private:
  int fd_ = -1;
};

bool makePipe(Fd& readEnd, Fd& writeEnd) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  readEnd.reset(fds[0]);
  writeEnd.reset(fds[1]);
  return true;
}

// Retries when a signal interrupts the wait; a child ended by a signal, or a failed wait, gives
// -1.
int waitForChild(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

std::optional<std::string> findProgram(const std::string& name, const char* searchPath) {
  // A name with a slash is refused. With search path "/usr/bin::bin", only "/usr/bin/<name>" is
  // tried, since relative entries are skipped like empty ones.
  if (name.empty() || name.find('/') != std::string::npos || searchPath == nullptr) return std::nullopt;
  std::string_view rest(searchPath);
  while (true) {
    std::size_t colon = rest.find(':');
    std::string_view dir = rest.substr(0, colon);
    // An empty entry means the current folder; we do not run programs from there.
    if (!dir.empty() && dir.front() == '/') {
      std::string candidate(dir);
      candidate += '/';
      candidate += name;
      if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return std::nullopt;
}

std::vector<std::string> zenityArguments(const DialogRequest& request) {
  std::vector<std::string> args{"--file-selection"};
  if (request.kind == DialogKind::Save) {
    args.emplace_back("--save");
    args.emplace_back("--confirm-overwrite");
  }
  args.push_back("--file-filter=" + request.filterName + " | " + request.filterPattern);
  return args;
}

std::vector<std::string> kdialogArguments(const DialogRequest& request) {
  return {request.kind == DialogKind::Save ? "--getsavefilename" : "--getopenfilename", ".",
          request.filterPattern + "|" + request.filterName};
}

ChooserResult runChooserProgram(const std::string& programPath, const std::vector<std::string>& arguments,
                                const std::function<void()>& pump) {
  ChooserResult result;
  Fd outRead, outWrite, errRead, errWrite;
  // Any return before the child starts leaves the outcome NotStarted.
  if (!makePipe(outRead, outWrite) || !makePipe(errRead, errWrite)) return result;

  // Everything the child needs is prepared before fork: after it only
  // async-signal-safe calls are made.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(programPath.c_str()));
  for (const std::string& arg : arguments) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  int devNull = open("/dev/null", O_RDWR | O_CLOEXEC);
  if (devNull < 0) return result;
  Fd nullFd(devNull);

  pid_t child = fork();
  if (child < 0) return result;
  if (child == 0) {
    dup2(nullFd.get(), STDIN_FILENO);
    dup2(outWrite.get(), STDOUT_FILENO);
    dup2(nullFd.get(), STDERR_FILENO);
    execv(programPath.c_str(), argv.data());
    int code = errno;
    ssize_t ignored = write(errWrite.get(), &code, sizeof code);
    (void)ignored;
    _exit(127);
  }
  // The parent closes its write ends so that both pipes can report end of file; otherwise the
  // exec-status read below would block even after a successful exec.
  outWrite.reset();
  errWrite.reset();
  nullFd.reset();

  // The exec-status pipe closes on a successful exec and carries errno on a
  // failed one.
  int execError = 0;
  ssize_t got;
  while ((got = read(errRead.get(), &execError, sizeof execError)) < 0 && errno == EINTR) {
  }
  // Zero bytes means exec succeeded and closed the child's copy of the pipe. A full errno value
  // means the child is exiting with 127, and it is reaped before returning.
  if (got == static_cast<ssize_t>(sizeof execError)) {
    waitForChild(child);
    return result;
  }

  std::string output;
  char buffer[4096];
  while (true) {
    pollfd entry{outRead.get(), POLLIN, 0};
    int ready = poll(&entry, 1, kPumpIntervalMs);
    if (ready < 0 && errno != EINTR) break;
    if (ready > 0) {
      ssize_t n = read(outRead.get(), buffer, sizeof buffer);
      if (n == 0) break;
      if (n < 0 && errno != EINTR && errno != EAGAIN) break;
      // Reading continues past the cap so the program never blocks on a full pipe; the kept text
      // can exceed the cap by less than one buffer.
      if (n > 0 && output.size() < kMaxOutput) output.append(buffer, static_cast<std::size_t>(n));
    }
    if (pump) pump();
  }
  // The program closed its output: it is ending; keep the window alive until it has.
  int status;
  while (true) {
    int state = 0;
    // A result of 0 means the child still runs; the loop then pumps and sleeps one interval using
    // poll with no descriptors.
    pid_t done = waitpid(child, &state, WNOHANG);
    if (done == child) {
      status = WIFEXITED(state) ? WEXITSTATUS(state) : -1;
      break;
    }
    if (done < 0 && errno != EINTR) {
      status = -1;
      break;
    }
    if (pump) pump();
    poll(nullptr, 0, kPumpIntervalMs);
  }

  // Example: status 0 with output "/tmp/a.txt\n" gives Chosen with "/tmp/a.txt"; a non-zero status
  // or an empty first line leaves Cancelled.
  result.outcome = ChooserOutcome::Cancelled;
  std::size_t end = output.find('\n');
  std::string path = output.substr(0, end);
  if (status == 0 && !path.empty()) {
    result.outcome = ChooserOutcome::Chosen;
    result.path = path;
  }
  return result;
}

}  // namespace host::desktop
