#include "platform/host/sdl/chooser_model.h"

#include <fnmatch.h>

#include <algorithm>
#include <system_error>

namespace host::sdl {

namespace {
constexpr int kBackspace = 8, kEnter = 13, kEscape = 27, kPageUp = 33, kPageDown = 34, kEnd = 35,
              kHome = 36, kUp = 38, kDown = 40;
}

std::vector<std::string> listMatchingFiles(const std::filesystem::path& folder, const std::string& pattern) {
  std::vector<std::string> names;
  std::error_code error;
  std::filesystem::directory_iterator it(folder, error), end;
  for (; !error && it != end; it.increment(error)) {
    std::error_code statError;
    if (!it->is_regular_file(statError)) continue;
    std::string name = it->path().filename().string();
    if (fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD | FNM_PERIOD) == 0) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

ChooserModel::ChooserModel(std::vector<std::string> entries, int visibleRows)
    : entries_(std::move(entries)), visibleRows_(std::max(1, visibleRows)) {}

void ChooserModel::key(int virtualKey) {
  if (state_ != State::Open) return;
  switch (virtualKey) {
    case kUp: moveSelection(-1); break;
    case kDown: moveSelection(1); break;
    case kPageUp: moveSelection(-visibleRows_); break;
    case kPageDown: moveSelection(visibleRows_); break;
    case kHome: moveSelection(-static_cast<int>(entries_.size())); break;
    case kEnd: moveSelection(static_cast<int>(entries_.size())); break;
    case kBackspace:
      if (!name_.empty()) name_.pop_back();
      break;
    case kEnter: accept(); break;
    case kEscape: cancel(); break;
    default: break;
  }
}

void ChooserModel::text(std::string_view typed) {
  if (state_ != State::Open) return;
  for (char c : typed) {
    // File names with '/' would leave the folder the chooser shows.
    if (c < 32 || c > 126 || c == '/') continue;
    if (name_.size() >= kMaxName) break;
    name_ += c;
  }
}

void ChooserModel::select(int index) {
  if (state_ != State::Open || index < 0 || index >= static_cast<int>(entries_.size())) return;
  selected_ = index;
  name_ = entries_[static_cast<std::size_t>(index)].substr(0, kMaxName);
  scrollToSelection();
}

void ChooserModel::accept() {
  if (state_ == State::Open && !name_.empty()) state_ = State::Accepted;
}

void ChooserModel::cancel() {
  if (state_ == State::Open) state_ = State::Cancelled;
}

void ChooserModel::moveSelection(int delta) {
  if (entries_.empty()) return;
  int last = static_cast<int>(entries_.size()) - 1;
  int from = selected_ < 0 ? (delta > 0 ? -1 : last + 1) : selected_;
  select(std::clamp(from + delta, 0, last));
}

void ChooserModel::scrollToSelection() {
  if (selected_ < firstVisible_) firstVisible_ = selected_;
  if (selected_ >= firstVisible_ + visibleRows_) firstVisible_ = selected_ - visibleRows_ + 1;
}

}  // namespace host::sdl
