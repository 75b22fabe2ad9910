/*
 * Models the file chooser. Free functions list a folder's subfolders and pattern-matching files
 * and turn a folder entry into a path. ChooserModel turns keys, typed text and clicks into a
 * selection, an edited name and a final state. Its input methods do nothing once the state has
 * left Open. A selection change copies the entry into the name and scrolls until the selected
 * entry's lines fit, using the line counts given to setEntryLines.
 */
#include "platform/host/desktop/chooser_model.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "platform/host/virtual_keys.h"

namespace host::desktop {

namespace {

bool sameLetter(char a, char b) {
  return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

// '*' and '?' against a name, ignoring case; a leading dot must be matched
// by a dot, so hidden files stay hidden.
bool matchesPattern(std::string_view pattern, std::string_view name) {
  if (!name.empty() && name[0] == '.' && (pattern.empty() || pattern[0] != '.')) return false;
  // Greedy matching that can go back to the last '*': on a mismatch the star takes one more name
  // character and matching resumes after it. For "*.egg" against "a.egg", the star first takes
  // nothing, '.' fails on 'a', so the star takes 'a' and the rest matches.
  std::size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || sameLetter(pattern[p], name[n]))) {
      ++p;
      ++n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

std::vector<std::string> listMatchingFiles(const std::filesystem::path& folder, const std::string& pattern) {
  std::vector<std::string> names;
  std::error_code error;
  std::filesystem::directory_iterator it(folder, error), end;
  // An error opening or advancing the iterator ends the listing with what was found so far. An
  // entry whose type can't be read is not counted as a regular file.
  for (; !error && it != end; it.increment(error)) {
    std::error_code statError;
    if (!it->is_regular_file(statError)) continue;
    std::string name = it->path().filename().string();
    if (matchesPattern(pattern, name)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> listChooserEntries(const std::filesystem::path& folder, const std::string& pattern) {
  std::vector<std::string> entries;
  std::filesystem::path absolute = std::filesystem::absolute(folder).lexically_normal();
  // The root has no relative part, so it gets no "../" entry.
  if (absolute.has_relative_path()) entries.emplace_back("../");
  std::vector<std::string> folders;
  std::error_code error;
  std::filesystem::directory_iterator it(folder, error), end;
  for (; !error && it != end; it.increment(error)) {
    std::error_code statError;
    std::string name = it->path().filename().string();
    if (!name.empty() && name[0] != '.' && it->is_directory(statError)) folders.push_back(name + "/");
  }
  std::sort(folders.begin(), folders.end());
  entries.insert(entries.end(), folders.begin(), folders.end());
  std::vector<std::string> files = listMatchingFiles(folder, pattern);
  entries.insert(entries.end(), files.begin(), files.end());
  return entries;
}

std::filesystem::path enterFolder(const std::filesystem::path& folder, const std::string& entry) {
  std::filesystem::path absolute = std::filesystem::absolute(folder).lexically_normal();
  if (entry == "../") {
    // At the root, "../" stays at the root.
    std::filesystem::path parent = absolute.has_relative_path() ? absolute.parent_path() : absolute;
    // "/a/b/" normalised keeps an empty last part: go up past it.
    if (!absolute.has_filename() && absolute.has_relative_path()) parent = parent.parent_path();
    return parent;
  }
  std::string name = entry;
  if (!name.empty() && name.back() == '/') name.pop_back();
  return absolute / name;
}

ChooserModel::ChooserModel(std::vector<std::string> entries, int visibleRows, std::size_t maxName)
    : entries_(std::move(entries)), visibleRows_(std::max(1, visibleRows)), maxName_(maxName) {}

void ChooserModel::key(int virtualKey) {
  if (state_ != State::Open) return;
  switch (virtualKey) {
    case VKEY_UP: moveSelection(-1); break;
    case VKEY_DOWN: moveSelection(1); break;
    case VKEY_PRIOR: moveSelection(-visibleRows_); break;
    case VKEY_NEXT: moveSelection(visibleRows_); break;
    // Home and End move by the whole list so that moveSelection's clamp lands on the first or last
    // entry.
    case VKEY_HOME: moveSelection(-static_cast<int>(entries_.size())); break;
    case VKEY_END: moveSelection(static_cast<int>(entries_.size())); break;
    case VKEY_BACK:
      if (!name_.empty()) name_.pop_back();
      break;
    case VKEY_RETURN: accept(); break;
    case VKEY_ESCAPE: cancel(); break;
    default: break;
  }
}

void ChooserModel::text(std::string_view typed) {
  if (state_ != State::Open) return;
  for (char c : typed) {
    // File names with '/' would leave the folder the chooser shows.
    if (c < 32 || c > 126 || c == '/') continue;
    // Characters past maxName are dropped.
    if (name_.size() >= maxName_) break;
    name_ += c;
  }
}

void ChooserModel::select(int index) {
  if (state_ != State::Open || index < 0 || index >= static_cast<int>(entries_.size())) return;
  selected_ = index;
  name_ = entries_[static_cast<std::size_t>(index)].substr(0, maxName_);
  scrollToSelection();
}

void ChooserModel::accept() {
  if (state_ != State::Open || name_.empty()) return;
  // A folder is entered only when the name is still exactly a selected entry ending in '/'; any
  // other name is accepted as it stands.
  bool folderChosen = selected_ >= 0 && name_ == entries_[static_cast<std::size_t>(selected_)] && name_.back() == '/';
  state_ = folderChosen ? State::EnteredFolder : State::Accepted;
}

void ChooserModel::cancel() {
  if (state_ == State::Open) state_ = State::Cancelled;
}

void ChooserModel::moveSelection(int delta) {
  if (entries_.empty()) return;
  int last = static_cast<int>(entries_.size()) - 1;
  // With nothing selected, Down starts before the first entry and Up after the last, so a single
  // step lands on the nearest end.
  int from = selected_ < 0 ? (delta > 0 ? -1 : last + 1) : selected_;
  select(std::clamp(from + delta, 0, last));
}

void ChooserModel::setEntryLines(std::vector<int> lines) {
  entryLines_ = std::move(lines);
  scrollToSelection();
}

int ChooserModel::entryLines(int index) const {
  // Missing counts, and counts below 1, are taken as 1.
  if (index < 0 || index >= static_cast<int>(entryLines_.size())) return 1;
  return std::max(1, entryLines_[static_cast<std::size_t>(index)]);
}

int ChooserModel::entryAtLine(int line) const {
  if (line < 0 || line >= visibleRows_) return -1;
  for (int index = firstVisible_; index < static_cast<int>(entries_.size()); ++index) {
    line -= entryLines(index);
    if (line < 0) return index;
  }
  return -1;
}

void ChooserModel::scrollToSelection() {
  if (selected_ < 0) return;
  if (selected_ < firstVisible_) firstVisible_ = selected_;
  // Down until the selection's last line is in sight; an entry taller than
  // the list shows its start.
  long lines = 0;
  // With 3 visible rows of one line each, firstVisible 0 and selection 4, lines starts at 5, so
  // firstVisible moves to 2.
  for (int index = firstVisible_; index <= selected_; ++index) lines += entryLines(index);
  while (firstVisible_ < selected_ && lines > visibleRows_) lines -= entryLines(firstVisible_++);
}

}  // namespace host::desktop
