// The state of the built-in file chooser, apart from any drawing: the
// matching files of a folder, the selection, the typed name, and whether the
// player accepted or cancelled.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace host::desktop {

// Names of the regular files in folder matching pattern (for example
// "*.egg"; letter case ignored), sorted. An unreadable folder gives none.
std::vector<std::string> listMatchingFiles(const std::filesystem::path& folder, const std::string& pattern);

// What the chooser lists in folder: "../" unless it is the root, then its
// folders (each ending in "/", hidden ones left out), then its matching files.
std::vector<std::string> listChooserEntries(const std::filesystem::path& folder, const std::string& pattern);

// The folder an entry ending in "/" leads to.
std::filesystem::path enterFolder(const std::filesystem::path& folder, const std::string& entry);

class ChooserModel {
 public:
  // EnteredFolder: the player opened a folder entry (its name is name()).
  enum class State { Open, Accepted, Cancelled, EnteredFolder };
  // Typed and selected names are cut at maxName characters (the caller's
  // buffer without its terminating NUL).
  ChooserModel(std::vector<std::string> entries, int visibleRows, std::size_t maxName);

  // Virtual-key codes: arrows, Home/End, Page Up/Down move the selection and
  // copy it into the name; Backspace edits the name; Enter accepts; Escape
  // cancels. Other keys are ignored.
  void key(int virtualKey);
  // Typed text (UTF-8); printable ASCII, '/' included, is appended to the name.
  void text(std::string_view typed);
  // Selects an entry (a mouse click), copying it into the name.
  void select(int index);
  // Accepting needs a name; with none the chooser stays open.
  void accept();
  void cancel();

  // How many list lines each entry takes (a long name is wrapped); one each
  // unless set. The selection is kept wholly in sight.
  void setEntryLines(std::vector<int> lines);
  int entryLines(int index) const;
  // The entry drawn on list line `line` (0: the top one shown), or -1.
  int entryAtLine(int line) const;

  State state() const { return state_; }
  const std::vector<std::string>& entries() const { return entries_; }
  int selected() const { return selected_; }  // -1: none
  int firstVisible() const { return firstVisible_; }
  int visibleRows() const { return visibleRows_; }  // list lines
  const std::string& name() const { return name_; }

 private:
  void moveSelection(int delta);
  void scrollToSelection();

  std::vector<std::string> entries_;
  std::vector<int> entryLines_;
  int visibleRows_;
  std::size_t maxName_;
  int selected_ = -1;
  int firstVisible_ = 0;
  std::string name_;
  State state_ = State::Open;
};

}  // namespace host::desktop
