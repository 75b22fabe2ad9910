/*
 * Runs a desktop dialog program as a child process with a plain argument list and turns its exit
 * status and output into a ChooserResult. findProgram finds the tool in absolute search-path
 * folders, and the argument builders make each tool's command line with or without optional flags.
 * runFirstChooser tries each tool that is present, retrying a failed run without the optional
 * flags. runChooserProgram forks and execs the tool, reads its output and error streams through
 * pipes while calling pump, then reaps the child. dialogStartFolder picks the folder the dialog
 * opens in.
 */
#include "platform/host/posix/external_dialog.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace host::posix {

namespace {

// poll's timeout, so pump runs about this often even when the program writes nothing.
constexpr int kPumpIntervalMs = 20;
// Far more than any path; stops a misbehaving program from filling memory.
constexpr std::size_t kMaxOutput = 64 * 1024;

// Owns one descriptor and closes it on reset or destruction, so every early return in
// runChooserProgram closes its pipes.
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
  // O_CLOEXEC keeps the ends out of the exec'd program; the descriptors dup2 copies onto stdin,
  // stdout and stderr do not carry the flag, and the exec-status pipe closes on a successful exec
  // because of it.
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  readEnd.reset(fds[0]);
  writeEnd.reset(fds[1]);
  return true;
}

// Reaps the child, retrying when a signal interrupts; gives its exit code, or -1 when it was
// killed or waitpid failed.
int waitForChild(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

std::optional<std::string> findProgram(const std::string& name, const char* searchPath) {
  // Only a bare name is searched for: an empty name, a name with a slash or a missing search path
  // gives nullopt.
  if (name.empty() || name.find('/') != std::string::npos || searchPath == nullptr) return std::nullopt;
  std::string_view rest(searchPath);
  while (true) {
    std::size_t colon = rest.find(':');
    // With no colon left, substr takes the rest; "/usr/bin::bin" yields "/usr/bin", "" and "bin",
    // and only the first is tried.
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

namespace {

// For example "EGG files (*.egg)".
std::string filterDescription(const DialogRequest& request) {
  return request.filterName + " (" + request.filterPattern + ")";
}

// Where the dialog starts: a save dialog offers its suggested name there. A
// suggestion that is already a whole path (the name chosen last time, shown
// again after the player would not replace it) opens in its own folder.
std::string startPath(const DialogRequest& request, const DialogPlace& place) {
  if (request.kind == DialogKind::Save && !request.suggestedName.empty() && request.suggestedName.front() == '/') {
    return request.suggestedName;
  }
  // With folder "/home/a/Docs", a save suggesting "x.egg" starts at "/home/a/Docs/x.egg" and an
  // open at "/home/a/Docs/"; an empty folder becomes "./".
  std::string folder = place.folder.empty() ? "." : place.folder;
  if (folder.back() != '/') folder += '/';
  if (request.kind == DialogKind::Save) folder += request.suggestedName;
  return folder;
}

std::string defaultTitle(const DialogRequest& request) {
  if (!request.title.empty()) return request.title;
  return request.kind == DialogKind::Save ? "Save" : "Open";
}

// Works on a lowercased copy so the match ignores case; it tells a real cancel (status 1) from a
// run that rejected its arguments.
bool complainsAboutOptions(std::string errors) {
  for (char& c : errors) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* word : {"unknown option", "unrecognized option", "invalid option", "unexpected argument"}) {
    if (errors.find(word) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

std::vector<std::string> zenityArguments(const DialogRequest& request, const DialogPlace& place, bool optional) {
  std::vector<std::string> args{"--file-selection", "--title=" + defaultTitle(request)};
  if (request.kind == DialogKind::Save) args.emplace_back("--save");
  args.push_back("--filename=" + startPath(request, place));
  // zenity's filter takes "description | pattern".
  args.push_back("--file-filter=" + filterDescription(request) + " | " + request.filterPattern);
  if (optional && place.parentWindow != 0) args.push_back("--attach=" + std::to_string(place.parentWindow));
  return args;
}

std::vector<std::string> kdialogArguments(const DialogRequest& request, const DialogPlace& place, bool optional) {
  std::vector<std::string> args{"--title", defaultTitle(request)};
  if (optional && place.parentWindow != 0) {
    args.emplace_back("--attach");
    args.push_back(std::to_string(place.parentWindow));
  }
  args.emplace_back(request.kind == DialogKind::Save ? "--getsavefilename" : "--getopenfilename");
  args.push_back(startPath(request, place));
  // kdialog's filter takes "pattern|description", the opposite order to zenity's.
  args.push_back(request.filterPattern + "|" + filterDescription(request));
  return args;
}

std::vector<std::string> zenityQuestion(const std::string& title, const std::string& text, const DialogPlace& place,
                                        bool optional) {
  std::vector<std::string> args{"--question", "--title=" + title, "--text=" + text};
  if (optional) {
    // Markup is turned off only with the optional flags.
    args.emplace_back("--no-markup");
    if (place.parentWindow != 0) args.push_back("--attach=" + std::to_string(place.parentWindow));
  }
  return args;
}

std::vector<std::string> kdialogQuestion(const std::string& title, const std::string& text, const DialogPlace& place,
                                         bool optional) {
  std::vector<std::string> args{"--title", title};
  if (optional && place.parentWindow != 0) {
    args.emplace_back("--attach");
    args.push_back(std::to_string(place.parentWindow));
  }
  args.emplace_back("--warningyesno");
  args.push_back(text);
  return args;
}

ChooserResult runFirstChooser(const std::vector<ChooserProgram>& programs, const char* searchPath,
                              const std::function<void()>& pump, bool needsPath) {
  for (const ChooserProgram& program : programs) {
    std::optional<std::string> found = findProgram(program.name, searchPath);
    if (!found) continue;
    // Optional flags first, then without. NotStarted means the program could not even be launched,
    // so trying it again is pointless and the next program is tried.
    for (bool optional : {true, false}) {
      ChooserResult result = runChooserProgram(*found, program.arguments(optional), pump, needsPath);
      if (result.outcome == ChooserOutcome::Chosen || result.outcome == ChooserOutcome::Cancelled) return result;
      if (result.outcome == ChooserOutcome::NotStarted) break;
    }
  }
  // Defaults to NotStarted when no program answered.
  return ChooserResult{};
}

std::string dialogStartFolder(const std::string& lastUsed, const char* home, const char* xdgConfigHome) {
  std::error_code error;
  // The error_code overload makes a filesystem error count as not a folder instead of throwing.
  if (!lastUsed.empty() && std::filesystem::is_directory(lastUsed, error)) return lastUsed;
  // A missing or relative HOME falls back to the root.
  if (home == nullptr || home[0] != '/') return "/";
  std::string homeFolder = home;
  std::string config = xdgConfigHome != nullptr && xdgConfigHome[0] == '/' ? std::string(xdgConfigHome)
                                                                          : homeFolder + "/.config";
  std::ifstream dirs(config + "/user-dirs.dirs");
  // Lines such as XDG_DOCUMENTS_DIR="$HOME/Documents".
  const std::string key = "XDG_DOCUMENTS_DIR=\"";
  for (std::string line; std::getline(dirs, line);) {
    if (line.compare(0, key.size(), key) != 0) continue;
    std::string value = line.substr(key.size());
    value = value.substr(0, value.find('"'));
    // With home "/home/a", "$HOME/Documents" becomes "/home/a/Documents"; a value that is not an
    // existing absolute folder lets the search go on.
    if (value.compare(0, 5, "$HOME") == 0) value = homeFolder + value.substr(5);
    if (!value.empty() && value.front() == '/' && std::filesystem::is_directory(value, error)) return value;
  }
  if (std::filesystem::is_directory(homeFolder + "/Documents", error)) return homeFolder + "/Documents";
  return homeFolder;
}

ChooserResult runChooserProgram(const std::string& programPath, const std::vector<std::string>& arguments,
                                const std::function<void()>& pump, bool needsPath) {
  ChooserResult result;
  Fd outRead, outWrite, errRead, errWrite, talkRead, talkWrite;
  // Three pipes: the program's output, the exec status, and its error stream.
  if (!makePipe(outRead, outWrite) || !makePipe(errRead, errWrite) || !makePipe(talkRead, talkWrite)) return result;

  // Everything the child needs is prepared before fork: after it only
  // async-signal-safe calls are made.
  std::vector<char*> argv;
  // execv takes non-const pointers; the strings outlive the call, and building argv before fork
  // leaves the child only async-signal-safe calls.
  argv.push_back(const_cast<char*>(programPath.c_str()));
  for (const std::string& arg : arguments) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  int devNull = open("/dev/null", O_RDWR | O_CLOEXEC);
  if (devNull < 0) return result;
  Fd nullFd(devNull);

  pid_t child = fork();
  if (child < 0) return result;
  if (child == 0) {
    // Input comes from /dev/null, so the program never waits on the game's input.
    dup2(nullFd.get(), STDIN_FILENO);
    dup2(outWrite.get(), STDOUT_FILENO);
    dup2(talkWrite.get(), STDERR_FILENO);
    execv(programPath.c_str(), argv.data());
    int code = errno;
    // exec failed: errno goes to the parent through the exec-status pipe, and the child exits at
    // once.
    ssize_t ignored = write(errWrite.get(), &code, sizeof code);
    (void)ignored;
    _exit(127);
  }
  // The parent drops its write ends; otherwise its reads would never see the end of the pipes and
  // the loops below would not end.
  outWrite.reset();
  errWrite.reset();
  talkWrite.reset();
  nullFd.reset();

  // The exec-status pipe closes on a successful exec and carries errno on a
  // failed one.
  int execError = 0;
  ssize_t got;
  // Blocks until exec succeeds (the pipe closes and read gives 0) or fails (errno arrives in
  // full), retrying on EINTR.
  while ((got = read(errRead.get(), &execError, sizeof execError)) < 0 && errno == EINTR) {
  }
  if (got == static_cast<ssize_t>(sizeof execError)) {
    // A failed exec leaves the result NotStarted after reaping the child.
    waitForChild(child);
    return result;
  }

  std::string output;
  std::string complaints;
  char buffer[4096];
  pollfd entries[2] = {{outRead.get(), POLLIN, 0}, {talkRead.get(), POLLIN, 0}};
  std::string* sinks[2] = {&output, &complaints};
  // Until the program closes its output; a helper it left behind may keep
  // its error stream open for longer.
  while (entries[0].fd >= 0) {
    int ready = poll(entries, 2, kPumpIntervalMs);
    if (ready < 0 && errno != EINTR) break;
    for (int i = 0; ready > 0 && i < 2; ++i) {
      if (entries[i].fd < 0 || entries[i].revents == 0) continue;
      ssize_t n = read(entries[i].fd, buffer, sizeof buffer);
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (n <= 0) {
        // End of stream or an error retires the entry; poll skips negative descriptors.
        entries[i].fd = -1;
        continue;
      }
      // Growth stops once a stream reaches kMaxOutput; one read can go up to the buffer size
      // beyond it.
      if (sinks[i]->size() < kMaxOutput) sinks[i]->append(buffer, static_cast<std::size_t>(n));
    }
    if (pump) pump();
  }
  // The program closed its output: it is ending; keep the window alive until it has.
  int status;
  while (true) {
    int state = 0;
    // WNOHANG, so pump keeps running while the program finishes.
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
  // What it said before it ended is waiting in the pipe.
  while (entries[1].fd >= 0 && complaints.size() < kMaxOutput) {
    pollfd talk{entries[1].fd, POLLIN, 0};
    // A zero timeout: only what is already waiting is read, never blocking on a helper that keeps
    // the stream open.
    if (poll(&talk, 1, 0) <= 0) break;
    ssize_t n = read(talk.fd, buffer, sizeof buffer);
    if (n <= 0) break;
    complaints.append(buffer, static_cast<std::size_t>(n));
  }

  // Only the first line of output is the path; output with no newline is taken whole.
  std::size_t end = output.find('\n');
  std::string path = output.substr(0, end);
  if (status == 0) {
    // A question asks with needsPath false, so status 0 is yes even with no output.
    result.outcome = !needsPath || !path.empty() ? ChooserOutcome::Chosen : ChooserOutcome::Cancelled;
    result.path = path;
  } else if (status == 1 && !complainsAboutOptions(complaints)) {
    result.outcome = ChooserOutcome::Cancelled;
  } else {
    result.outcome = ChooserOutcome::Failed;
  }
  return result;
}

}  // namespace host::posix
