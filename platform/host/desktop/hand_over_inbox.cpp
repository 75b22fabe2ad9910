/*
 * Posts and takes hand-over requests as files in an inbox folder. postFiles splits paths into
 * requests and writes each one under a hidden part name before renaming it to a request name.
 * takeRequests lists the request names, keeps the oldest few by sorted name, then deletes and
 * parses each. handOverFromHere is the sending copy's entry point, while InboxReader decides when
 * the playing copy looks. It keeps a waiting flag across calls, so requests beyond one take's
 * limit are collected on the next call.
 */
#include "platform/host/desktop/hand_over_inbox.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <random>
#include <system_error>
#include <variant>

#include "platform/host/desktop/hand_over_request.h"
#include "platform/host/file_formats/byte_file.h"

namespace host::desktop {

namespace {

constexpr std::string_view REQUEST_SUFFIX = ".request";
constexpr std::string_view PART_SUFFIX = ".part";

// Names sort in the order they were made; the random part keeps two copies
// started in one clock tick apart.
std::string freshName() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const auto nanoseconds = static_cast<unsigned long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
  std::random_device random;
  const unsigned long long salt = (static_cast<unsigned long long>(random()) << 32) ^ random();
  char name[40];
  // Fixed-width hex makes string order match the clock's numeric order; "000000000000000a-…" sorts
  // before "0000000000000010-…". The 33-character name fits the buffer.
  std::snprintf(name, sizeof name, "%016llx-%016llx", nanoseconds, salt);
  return name;
}

bool postOne(const std::filesystem::path& inbox, const std::string& request, std::string& problem) {
  const std::string name = freshName();
  // A leading dot: the taker never reads a file still being written.
  const std::filesystem::path part = inbox / ("." + name + std::string(PART_SUFFIX));
  const std::filesystem::path whole = inbox / (name + std::string(REQUEST_SUFFIX));
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(request.data(), static_cast<std::streamsize>(request.size()));
    out.close();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(part, ignored);
      problem = "cannot write a request in the inbox";
      return false;
    }
  }
  // The rename comes only after the stream is closed and checked, so a request name always holds
  // the complete bytes.
  std::error_code error;
  std::filesystem::rename(part, whole, error);
  if (error) {
    std::error_code ignored;
    std::filesystem::remove(part, ignored);
    problem = "cannot move a request into the inbox: " + error.message();
    return false;
  }
  return true;
}

// UTF-8 whatever the system: a stray name must not throw on Windows.
std::string utf8Name(const std::filesystem::path& file) {
  const std::u8string name = file.filename().u8string();
  return {name.begin(), name.end()};
}

bool isRequestName(const std::string& name) {
  // Rejects hidden names, so part files still being written are never listed. It also rejects a
  // name that is only the suffix.
  return name.size() > REQUEST_SUFFIX.size() && name.front() != '.' && name.ends_with(REQUEST_SUFFIX);
}

}  // namespace

std::filesystem::path inboxFolder(const std::filesystem::path& workingFolder) { return workingFolder / "inbox"; }

Posting postFiles(const std::filesystem::path& inbox, const std::vector<std::string>& files) {
  Posting posting;
  const std::vector<std::vector<std::string>> requests = splitIntoRequests(files, posting.refused);
  std::error_code error;
  std::filesystem::create_directories(inbox, error);
  if (error) {
    posting.problem = "cannot make the inbox: " + error.message();
    return posting;
  }
  for (const std::vector<std::string>& group : requests) {
    // A failure stops posting, but requests already renamed in stay in the inbox for the taker.
    if (!postOne(inbox, writeRequest(group), posting.problem)) return posting;
  }
  posting.posted = true;
  return posting;
}

Taking takeRequests(const std::filesystem::path& inbox, std::size_t maxRequests) {
  Taking taking;
  std::vector<std::filesystem::path> files;
  std::error_code error;
  // An error while listing ends the loop; the requests found before it are still taken.
  for (std::filesystem::directory_iterator it(inbox, error), end; !error && it != end; it.increment(error)) {
    if (isRequestName(utf8Name(it->path()))) files.push_back(it->path());
  }
  // All paths share the inbox folder, so sorting them sorts by name, which is creation order.
  std::sort(files.begin(), files.end());
  if (files.size() > maxRequests) {
    files.resize(maxRequests);
    taking.more = true;
  }
  for (const std::filesystem::path& file : files) {
    const std::string name = utf8Name(file);
    // Only a plain file: a pipe or device planted here would never end.
    // One byte past the limit at most, so that a huge file is refused unread.
    const bool plain = std::filesystem::is_regular_file(std::filesystem::symlink_status(file, error));
    // symlink_status does not follow links, so a symbolic link is not read even when it points at
    // a plain file. It is still removed below.
    const std::optional<std::string> bytes =
        plain ? file_formats::readByteFileBounded(file, MAX_REQUEST_BYTES) : std::nullopt;
    // Taken once: a request that cannot be removed would hatch again at
    // every take.
    if (!std::filesystem::remove(file, error)) {
      taking.problems.push_back(name + ": cannot be removed, so it is not taken");
      continue;
    }
    // An unreadable request has already been removed, so it is reported once and not retried.
    if (!bytes) {
      taking.problems.push_back(name + ": cannot be read");
      continue;
    }
    RequestReading reading = readRequest(*bytes);
    if (auto* problem = std::get_if<std::string>(&reading)) {
      taking.problems.push_back(name + ": " + *problem);
      continue;
    }
    // Files of successive requests are appended in sorted order, so the result keeps the senders'
    // order.
    for (std::string& taken : std::get<std::vector<std::string>>(reading)) taking.files.push_back(std::move(taken));
  }
  return taking;
}

}  // namespace host::desktop

namespace host::desktop {

namespace {

std::optional<std::filesystem::path> workingFolder(const std::string& appName) {
  std::error_code error;
  std::filesystem::path here = std::filesystem::current_path(error);
  if (!error) return here;
  std::fprintf(stderr, "%s: cannot tell the working folder: %s\n", appName.c_str(), error.message().c_str());
  return std::nullopt;
}

}  // namespace

bool handOverFromHere(const std::string& appName, const std::vector<std::string>& files,
                      std::vector<std::string>& refused) {
  const std::optional<std::filesystem::path> here = workingFolder(appName);
  if (!here) return false;
  Posting posting = postFiles(inboxFolder(*here), files);
  refused = std::move(posting.refused);
  if (!posting.posted) {
    std::fprintf(stderr, "%s: %s\n", appName.c_str(), posting.problem.c_str());
    return false;
  }
  // Example: three files with one refused gives true. An empty list gives false, because zero is
  // not less than zero.
  return refused.size() < files.size();
}

bool InboxReader::open(const std::string& appName) {
  appName_ = appName;
  const std::optional<std::filesystem::path> here = workingFolder(appName);
  if (!here) return false;
  std::filesystem::path inbox = inboxFolder(*here);
  std::error_code error;
  std::filesystem::create_directories(inbox, error);
  if (error) {
    std::fprintf(stderr, "%s: cannot make the inbox for files from other copies: %s\n", appName.c_str(),
                 error.message().c_str());
    return false;
  }
  folder_ = std::move(inbox);
  // Requests left by a copy that raced with this one's start.
  waiting_ = true;
  return true;
}

void InboxReader::setWatched(bool watched) {
  watched_ = watched;
  if (!watched) {
    std::fprintf(stderr, "%s: the inbox is looked at every %u s, without notices\n", appName_.c_str(),
                 UNWATCHED_INBOX_LOOK_MS / 1000);
  }
}

std::vector<std::string> InboxReader::take(bool changed, std::uint32_t now) {
  // Unsigned subtraction keeps the interval right across the clock's wrap. When the inbox is
  // watched, only a change or waiting requests trigger a look.
  const bool lookDue = !watched_ && now - lastLook_ >= UNWATCHED_INBOX_LOOK_MS;
  if (!folder_ || (!changed && !waiting_ && !lookDue)) return {};
  lastLook_ = now;
  Taking taking = takeRequests(*folder_);
  for (const std::string& problem : taking.problems) {
    std::fprintf(stderr, "%s: a request in the inbox was refused: %s\n", appName_.c_str(), problem.c_str());
  }
  // When the cap cut the take short, the next call looks again even without a change.
  waiting_ = taking.more;
  return std::move(taking.files);
}

Event InboxReader::handedFilesEvent(std::vector<std::string> files) {
  Event handed;
  handed.type = EventType::FilesDropped;
  handed.files = std::move(files);
  handed.atPoint = false;
  return handed;
}

}  // namespace host::desktop
