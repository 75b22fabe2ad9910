// The inbox: a folder in the working folder where a second copy of the
// program leaves its requests (hand_over_request.h) for the copy that plays
// there. Each request is written under a temporary name and renamed in, so
// the player's copy never reads half of one; it deletes each request it
// takes, and takes those left from a copy that raced with its own start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/host.h"

namespace host::desktop {

// At most this many requests are taken at once; the rest wait for the next
// take, so that a folder full of them cannot stall a frame.
constexpr std::size_t MAX_REQUESTS_PER_TAKE = 16;
// A host the system gives no notices of the inbox looks at it this often.
constexpr unsigned UNWATCHED_INBOX_LOOK_MS = 2000;

std::filesystem::path inboxFolder(const std::filesystem::path& workingFolder);

struct Posting {
  bool posted = false;                // every request is in the inbox
  std::string problem;                // why not, when not
  std::vector<std::string> refused;  // paths no request can carry, not posted
};
Posting postFiles(const std::filesystem::path& inbox, const std::vector<std::string>& files);

struct Taking {
  std::vector<std::string> files;     // in the order they were handed over
  std::vector<std::string> problems;  // requests refused, one line each
  bool more = false;                  // requests still wait
};
Taking takeRequests(const std::filesystem::path& inbox, std::size_t maxRequests = MAX_REQUESTS_PER_TAKE);

}  // namespace host::desktop

// What a desktop host does with the inbox of the folder it runs in; what
// goes wrong is told on stderr under the program's name.
namespace host::desktop {

// False when nothing could be handed over; refused gets the paths no
// request can carry (the rest were handed over).
bool handOverFromHere(const std::string& appName, const std::vector<std::string>& files,
                      std::vector<std::string>& refused);

// The copy that plays: when to look in its inbox, and what it finds there.
class InboxReader {
 public:
  // Opens the working folder's inbox, made when missing; false when it
  // cannot be. The first take finds the requests already waiting.
  bool open(const std::string& appName);
  bool isOpen() const { return folder_.has_value(); }
  const std::filesystem::path& folder() const { return *folder_; }
  // Whether the system will tell of arrivals; without it the inbox is
  // looked at every UNWATCHED_INBOX_LOOK_MS.
  void setWatched(bool watched);
  // The files of the waiting requests, when the system told of a change,
  // requests still wait, or (unwatched) the time to look has come; now is
  // a millisecond clock.
  std::vector<std::string> take(bool changed, std::uint32_t now);
  // The event that gives them to the game: a drop without a point.
  static Event handedFilesEvent(std::vector<std::string> files);

 private:
  std::string appName_;
  std::optional<std::filesystem::path> folder_;
  bool watched_ = false;
  bool waiting_ = false;
  std::uint32_t lastLook_ = 0;
};

}  // namespace host::desktop
