// The built-in file chooser's behaviour, without drawing.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/host/desktop/chooser_model.h"
#include "temp_folder.h"

namespace {

using host::desktop::ChooserModel;
using State = ChooserModel::State;
// The model's key() takes these numbers. Escape 27, Enter 13, Backspace 8 and the arrows 38 and 40
// are the values virtualKeyFromSdl gives for the matching SDL keys, so the chooser reads the same
// codes as the game.
constexpr int kBackspace = 8, kEnter = 13, kEscape = 27, kPageDown = 34, kEnd = 35, kHome = 36, kUp = 38,
              kDown = 40;
// A caller's name buffer of 128 characters, without its terminating NUL.
constexpr std::size_t kNameLimit = 127;

TEST(ChooserFiles, ListsMatchingRegularFilesSorted) {
  TempFolder temp;
  // The names cover several cases. Letter case in the extension is ignored ("A.EGG"). Text after
  // the extension ("c.egg.txt") and a bare "egg" do not match. A leading dot hides a file. A
  // doubled extension still matches.
  for (const char* name : {"b.egg", "A.EGG", "c.egg.txt", "notes.txt", ".hidden.egg", "two.egg.egg", "egg"}) {
    std::ofstream(temp.path() / name) << "x";
  }
  // A folder whose name fits the pattern is left out, because only regular files are listed.
  std::filesystem::create_directory(temp.path() / "folder.egg");
  EXPECT_EQ(host::desktop::listMatchingFiles(temp.path(), "*.egg"), (std::vector<std::string>{"A.EGG", "b.egg", "two.egg.egg"}));
  // A folder that does not exist yields an empty list rather than an error.
  EXPECT_TRUE(host::desktop::listMatchingFiles(temp.path() / "missing", "*.egg").empty());
}

TEST(ChooserFiles, FoldersComeFirstAndLeadUpAndIn) {
  TempFolder temp;
  std::filesystem::create_directories(temp.path() / "zoo" / "deep");
  std::filesystem::create_directory(temp.path() / "attic");
  std::filesystem::create_directory(temp.path() / ".config");
  std::ofstream(temp.path() / "bob.egg") << "x";
  // "../" comes first, then the visible folders with a trailing slash in sorted order, then the
  // matching files. ".config" is hidden, and "deep" only shows after entering "zoo".
  EXPECT_EQ(host::desktop::listChooserEntries(temp.path(), "*.egg"),
            (std::vector<std::string>{"../", "attic/", "zoo/", "bob.egg"}));
  // At the root no parent entry is offered, so the list does not start with "../".
  EXPECT_EQ(host::desktop::listChooserEntries("/", "*.egg").front() == "../", false) << "nothing above the root";

  using host::desktop::enterFolder;
  // enterFolder drops the trailing slash of a folder entry and joins it to the current folder.
  // "../" goes to the parent, and at the root it stays at the root.
  EXPECT_EQ(enterFolder(temp.path(), "zoo/"), temp.path() / "zoo");
  EXPECT_EQ(enterFolder(temp.path() / "zoo", "../"), temp.path());
  EXPECT_EQ(enterFolder("/", "../"), std::filesystem::path("/"));

  // Opening a folder entry is no choice of a file.
  ChooserModel model(host::desktop::listChooserEntries(temp.path(), "*.egg"), 5, kNameLimit);
  // Index 2 of {"../", "attic/", "zoo/", "bob.egg"} is "zoo/". Enter on it ends in EnteredFolder
  // with that entry as the name, so the caller can pass it to enterFolder and list again.
  model.select(2);
  model.key(kEnter);
  EXPECT_EQ(model.state(), State::EnteredFolder);
  EXPECT_EQ(model.name(), "zoo/");
  ChooserModel typed(host::desktop::listChooserEntries(temp.path(), "*.egg"), 5, kNameLimit);
  // Index 3 is "bob.egg", a file, so Enter accepts it.
  typed.select(3);
  typed.key(kEnter);
  EXPECT_EQ(typed.state(), State::Accepted);
}

TEST(ChooserModel, ArrowsMoveSelectionAndFillTheName) {
  // The list is two lines high with three one-line entries, so only two entries fit at once.
  ChooserModel model({"a.egg", "b.egg", "c.egg"}, 2, kNameLimit);
  EXPECT_EQ(model.selected(), -1);
  // Down from no selection (-1) goes to the first entry and copies it into the typed name.
  model.key(kDown);
  EXPECT_EQ(model.selected(), 0);
  EXPECT_EQ(model.name(), "a.egg");
  // From index 0, three Downs would pass the end, but the selection is clamped at index 2.
  model.key(kDown);
  model.key(kDown);
  model.key(kDown);
  EXPECT_EQ(model.selected(), 2) << "stops at the last entry";
  // Two lines show, so index 2 is only visible with entries 1 and 2 on screen, and firstVisible
  // becomes 1.
  EXPECT_EQ(model.firstVisible(), 1) << "scrolled so the selection shows";
  model.key(kHome);
  EXPECT_EQ(model.selected(), 0);
  EXPECT_EQ(model.firstVisible(), 0);
  model.key(kEnd);
  EXPECT_EQ(model.name(), "c.egg");
  model.key(kUp);
  EXPECT_EQ(model.name(), "b.egg");
  // Enter with an entry chosen accepts at once, and the name stays the chosen entry's text.
  model.key(kEnter);
  EXPECT_EQ(model.state(), State::Accepted);
  EXPECT_EQ(model.name(), "b.egg");
}

TEST(ChooserModel, UpFromNothingSelectsTheLast) {
  ChooserModel model({"a.egg", "b.egg"}, 5, kNameLimit);
  // Up with nothing selected jumps to the last entry, index 1 of two.
  model.key(kUp);
  EXPECT_EQ(model.selected(), 1);
  ChooserModel empty({}, 5, kNameLimit);
  // With no entries, movement keys leave the selection at -1 and never point into the empty list.
  empty.key(kDown);
  empty.key(kPageDown);
  EXPECT_EQ(empty.selected(), -1);
}

TEST(ChooserModel, TypedNameKeepsPrintableCharactersUpToTheBuffer) {
  ChooserModel model({}, 5, kNameLimit);
  // The tab, the slash and the non-ASCII bytes are dropped, while the space is printable and kept.
  model.text("my\tegg/\xc3\xa9 1");
  EXPECT_EQ(model.name(), "myegg 1") << "controls, slashes and non-ASCII are dropped";
  // Each Backspace removes one character from the end, here "1" and then the space.
  model.key(kBackspace);
  model.key(kBackspace);
  EXPECT_EQ(model.name(), "myegg");
  // 300 characters are cut to kNameLimit, 127, which leaves room for the NUL in the caller's
  // 128-character buffer.
  model.text(std::string(300, 'x'));
  EXPECT_EQ(model.name().size(), kNameLimit);
  ChooserModel blank({}, 5, kNameLimit);
  // Backspace on an empty name does nothing.
  blank.key(kBackspace);
  EXPECT_EQ(blank.name(), "");
}

TEST(ChooserModel, AcceptNeedsANameAndEscapeCancels) {
  ChooserModel model({"a.egg"}, 5, kNameLimit);
  // Enter needs either a selection or typed text; with neither, the chooser stays Open.
  model.key(kEnter);
  EXPECT_EQ(model.state(), State::Open) << "nothing chosen, nothing typed";
  // Once Escape cancels, later text and keys change neither the state nor the name.
  model.key(kEscape);
  EXPECT_EQ(model.state(), State::Cancelled);
  model.text("late");
  model.key(kEnter);
  EXPECT_EQ(model.state(), State::Cancelled) << "a finished chooser ignores input";
  EXPECT_EQ(model.name(), "");
}

TEST(ChooserModel, ClickSelectsOnlyRealEntries) {
  ChooserModel model({"a.egg", "b.egg"}, 5, kNameLimit);
  // Indexes outside 0..size-1, here 5 and -1, are ignored, so a click below the last entry selects
  // nothing.
  model.select(5);
  model.select(-1);
  EXPECT_EQ(model.selected(), -1);
  model.select(1);
  EXPECT_EQ(model.name(), "b.egg");
  // Typed text is appended to the name filled from the selection. accept() finishes like Enter,
  // giving "b.egg.bak".
  model.text(".bak");
  model.accept();
  EXPECT_EQ(model.state(), State::Accepted);
  EXPECT_EQ(model.name(), "b.egg.bak");
}

TEST(ChooserModel, WrappedEntriesTakeSeveralLinesAndStayInSight) {
  // Entry 1 takes three lines, entry 3 two; the list shows four lines.
  ChooserModel model({"a.egg", "long.egg", "b.egg", "longer.egg", "c.egg"}, 4, kNameLimit);
  model.setEntryLines({1, 3, 1, 2, 1});
  struct Line {
    int line;
    int entry;
  };
  for (Line l : {Line{0, 0}, Line{1, 1}, Line{3, 1}, Line{4, -1}, Line{-1, -1}}) {
    EXPECT_EQ(model.entryAtLine(l.line), l.entry) << "line " << l.line;
  }
  model.select(2);
  EXPECT_EQ(model.firstVisible(), 1) << "a.egg scrolls away so b.egg is in sight";
  EXPECT_EQ(model.entryAtLine(3), 2);
  model.key(kDown);
  EXPECT_EQ(model.firstVisible(), 2) << "both lines of longer.egg are in sight";
  EXPECT_EQ(model.entryAtLine(1), 3);
  EXPECT_EQ(model.entryAtLine(2), 3);
  model.key(kHome);
  EXPECT_EQ(model.firstVisible(), 0);
  // An entry taller than the list shows its start.
  ChooserModel tall({"a.egg", "huge.egg"}, 2, kNameLimit);
  // huge.egg is five lines in a two-line list. It is scrolled to the top so its first lines show,
  // and both screen lines belong to it.
  tall.setEntryLines({1, 5});
  tall.select(1);
  EXPECT_EQ(tall.firstVisible(), 1);
  EXPECT_EQ(tall.entryAtLine(0), 1);
  EXPECT_EQ(tall.entryAtLine(1), 1);
}

}  // namespace
