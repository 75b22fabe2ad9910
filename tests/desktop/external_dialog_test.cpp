// The desktop's file chooser programs: how they are called, found and read.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/host/posix/external_dialog.h"
#include "temp_folder.h"

namespace {

using host::DialogKind;
using host::DialogRequest;
using host::posix::ChooserOutcome;
using host::posix::runChooserProgram;
using Args = std::vector<std::string>;

// Both kinds share the suggested name and filter, and only the title follows the kind, so each
// argument list below differs from the others by kind and program alone.
DialogRequest eggRequest(DialogKind kind) {
  DialogRequest request;
  request.kind = kind;
  request.title = kind == DialogKind::Save ? "Save egg" : "Load egg";
  request.suggestedName = "wuzzle.egg";
  request.filterName = "EGG files";
  request.filterPattern = "*.egg";
  return request;
}

TEST(ExternalDialog, ArgumentLists) {
  // A place holds the start folder and the parent window number. The third argument of each
  // builder decides whether the optional attach option may be added.
  host::posix::DialogPlace place{"/home/p/Documents", 4194311};
  // Opening gives the folder alone with a trailing slash and ignores the suggested name. The
  // filter shows its name with the pattern, then the pattern after a bar.
  EXPECT_EQ(host::posix::zenityArguments(eggRequest(DialogKind::Open), place, true),
            (Args{"--file-selection", "--title=Load egg", "--filename=/home/p/Documents/",
                  "--file-filter=EGG files (*.egg) | *.egg", "--attach=4194311"}));
  // Saving adds "--save" and puts the suggested name after the folder. With the third argument
  // false there is no "--attach", even though the place has a window.
  EXPECT_EQ(host::posix::zenityArguments(eggRequest(DialogKind::Save), place, false),
            (Args{"--file-selection", "--title=Save egg", "--save", "--filename=/home/p/Documents/wuzzle.egg",
                  "--file-filter=EGG files (*.egg) | *.egg"}));
  // kdialog takes the title and the window as separate words and writes its filter the other way
  // round, pattern first, then the name.
  EXPECT_EQ(host::posix::kdialogArguments(eggRequest(DialogKind::Open), place, true),
            (Args{"--title", "Load egg", "--attach", "4194311", "--getopenfilename", "/home/p/Documents/",
                  "*.egg|EGG files (*.egg)"}));
  EXPECT_EQ(host::posix::kdialogArguments(eggRequest(DialogKind::Save), place, false),
            (Args{"--title", "Save egg", "--getsavefilename", "/home/p/Documents/wuzzle.egg",
                  "*.egg|EGG files (*.egg)"}));
  // A suggestion that is a whole path keeps its own folder.
  DialogRequest again = eggRequest(DialogKind::Save);
  // An absolute suggestion replaces the start folder whole. The fourth word is the file argument
  // in both lists.
  again.suggestedName = "/home/p/eggs/bob";
  EXPECT_EQ(host::posix::zenityArguments(again, place, false)[3], "--filename=/home/p/eggs/bob");
  EXPECT_EQ(host::posix::kdialogArguments(again, place, false)[3], "/home/p/eggs/bob");
  // Without a known parent window nothing is attached.
  host::posix::DialogPlace noParent{"/tmp", 0};
  // With window 0, "--attach" is left out even when allowed. The text is passed unchanged, and
  // "--no-markup" keeps zenity from reading "<b>&" as markup.
  EXPECT_EQ(host::posix::zenityQuestion("Save egg", "<b>&", noParent, true),
            (Args{"--question", "--title=Save egg", "--text=<b>&", "--no-markup"}));
  // A kdialog question uses "--warningyesno". Passing false leaves out the window even though this
  // place has one.
  EXPECT_EQ(host::posix::kdialogQuestion("Save egg", "Replace?", place, false),
            (Args{"--title", "Save egg", "--warningyesno", "Replace?"}));
}

TEST(ExternalDialog, FindsOnlyExecutablesInAbsoluteSearchFolders) {
  TempFolder temp;
  // The files differ only in mode, so findProgram has to look at the execute permission and not
  // just whether the file exists.
  auto makeFile = [&](const char* name, mode_t mode) {
    std::ofstream(temp.path() / name) << "#!/bin/true\n";
    chmod((temp.path() / name).c_str(), mode);
  };
  makeFile("chooser", 0755);
  makeFile("plain", 0644);
  // The search path holds a relative entry, the temporary folder and an empty entry after the
  // trailing colon. The result is the absolute path in the temporary folder.
  std::string path = "relative:" + temp.path().string() + ":";
  EXPECT_EQ(host::posix::findProgram("chooser", path.c_str()), (temp.path() / "chooser").string());
  // A file without execute permission is not found.
  EXPECT_FALSE(host::posix::findProgram("plain", path.c_str()));
  EXPECT_FALSE(host::posix::findProgram("missing", path.c_str()));
  // A name with a slash, an empty name or a null search path finds nothing.
  EXPECT_FALSE(host::posix::findProgram("../chooser", path.c_str()));
  EXPECT_FALSE(host::posix::findProgram("", path.c_str()));
  EXPECT_FALSE(host::posix::findProgram("chooser", nullptr));
}

TEST(ExternalDialog, OutcomeFromExitStatusAndOutput) {
  int pumps = 0;
  auto pump = [&] { ++pumps; };
  // echo prints its one argument and a newline. The path comes back without the newline and with
  // the space, so the output is trimmed and the argument was not split.
  auto chosen = runChooserProgram("/bin/echo", {"/home/p/my egg.egg"}, pump);
  EXPECT_EQ(chosen.outcome, ChooserOutcome::Chosen);
  EXPECT_EQ(chosen.path, "/home/p/my egg.egg") << "spaces stay inside one argument";

  // Arguments are passed as they are; nothing interprets them.
  auto literal = runChooserProgram("/bin/echo", {"$(touch x); *"}, pump);
  EXPECT_EQ(literal.path, "$(touch x); *");

  // Exit status 1 with nothing on standard error counts as a cancel. Other statuses count as
  // failures, and so does status 1 when the program complains on standard error.
  EXPECT_EQ(runChooserProgram("/bin/false", {}, pump).outcome, ChooserOutcome::Cancelled);
  EXPECT_EQ(runChooserProgram("/bin/sh", {"-c", "exit 5"}, pump).outcome, ChooserOutcome::Failed)
      << "an error is no cancel";
  EXPECT_EQ(runChooserProgram("/bin/sh", {"-c", "echo 'Unknown option --attach' >&2; exit 1"}, pump).outcome,
            ChooserOutcome::Failed)
      << "a tool that rejects an option showed nothing";
  // With the last argument false, no path is wanted, so exit 0 alone is a yes. With the default,
  // exit 0 and empty output is a cancel.
  EXPECT_EQ(runChooserProgram("/bin/true", {}, pump, false).outcome, ChooserOutcome::Chosen) << "a yes";
  EXPECT_EQ(runChooserProgram("/bin/true", {}, pump).outcome, ChooserOutcome::Cancelled) << "no name given";
  // A program that cannot be started is reported apart from one that ran and failed.
  auto missing = runChooserProgram("/nonexistent/zenity", {}, pump);
  EXPECT_EQ(missing.outcome, ChooserOutcome::NotStarted);
}

TEST(ExternalDialog, KeepsPumpingWhileTheProgramRuns) {
  int pumps = 0;
  // sleep exits 0 with no output, so the outcome is Cancelled. Over 300 ms the pump must have run
  // at least five times while the test waited.
  auto result = runChooserProgram("/bin/sleep", {"0.3"}, [&] { ++pumps; });
  EXPECT_EQ(result.outcome, ChooserOutcome::Cancelled);
  EXPECT_GE(pumps, 5) << "about every 20 ms over 300 ms";
}

// Stand-in choosers in a folder of their own: what each one was called with
// is logged, and each behaves as some real version does.
class FirstChooser : public ::testing::Test {
 protected:
  // Writes an executable shell script that appends its name and arguments to the log, then runs
  // the given body.
  void program(const char* name, const std::string& body) {
    std::ofstream(temp_.path() / name) << "#!/bin/sh\necho \"" << name << " $*\" >> '" << log() << "'\n" << body;
    chmod((temp_.path() / name).c_str(), 0755);
  }
  std::string log() const { return (temp_.path() / "log").string(); }
  host::posix::ChooserResult run() {
    // Each entry maps the optional flag to the words to pass: true for the first try, false for a
    // retry without the optional option.
    std::vector<host::posix::ChooserProgram> programs = {
        {"zenity", [](bool optional) { return optional ? Args{"--new-option"} : Args{"--plain"}; }},
        {"kdialog", [](bool optional) { return optional ? Args{"--attach"} : Args{}; }},
    };
    // The search path is only the test folder, so only scripts written with program() can be
    // found, and the pump does nothing.
    return host::posix::runFirstChooser(programs, temp_.path().c_str(), [] {}, true);
  }
  // Returns every logged call with ";" after each, so the whole order of attempts is compared in
  // one string.
  std::string calls() {
    std::ifstream in(log());
    std::string all, line;
    while (std::getline(in, line)) all += line + ";";
    return all;
  }
  TempFolder temp_;
};

TEST_F(FirstChooser, RejectedOptionIsRetriedWithout) {
  // This zenity rejects "--new-option" with exit 255 and the unknown-option message.
  // runFirstChooser then calls it again with the plain words and takes the path it prints.
  program("zenity", "case \"$1\" in --new-option) echo 'Unknown option --new-option' >&2; exit 255;; esac\n"
                    "echo /home/p/bob.egg\n");
  auto result = run();
  EXPECT_EQ(result.outcome, ChooserOutcome::Chosen);
  EXPECT_EQ(result.path, "/home/p/bob.egg");
  EXPECT_EQ(calls(), "zenity --new-option;zenity --plain;");
}

TEST_F(FirstChooser, ABrokenChooserGivesWayToTheNext) {
  // zenity fails both with and without the option, so the next program is tried. kdialog exits 1,
  // a cancel, which is final: there is no retry and no further program.
  program("zenity", "exit 255\n");
  program("kdialog", "exit 1\n");
  EXPECT_EQ(run().outcome, ChooserOutcome::Cancelled);
  EXPECT_EQ(calls(), "zenity --new-option;zenity --plain;kdialog --attach;");
}

TEST_F(FirstChooser, NoneThatAnswersLeavesItToTheBuiltInChooser) {
  // zenity fails both ways and kdialog does not exist here. Since no program answered, the result
  // is NotStarted, even though zenity ran twice.
  program("zenity", "exit 3\n");
  EXPECT_EQ(run().outcome, ChooserOutcome::NotStarted);
  EXPECT_EQ(calls(), "zenity --new-option;zenity --plain;");
}

TEST(DialogStartFolder, LastUsedThenDocumentsThenHome) {
  TempFolder temp;
  std::filesystem::path home = temp.path() / "home";
  // The order of preference is the last folder if it still exists, then the documents folder named
  // in the user folders file, then "Documents" in home, then home, then "/".
  std::filesystem::create_directories(home / ".config");
  std::filesystem::create_directories(home / "Papers");
  std::filesystem::create_directories(home / "Documents");
  std::filesystem::create_directories(temp.path() / "last");
  using host::posix::dialogStartFolder;
  std::string homeText = home.string();
  // No user folders file: the usual Documents folder.
  EXPECT_EQ(dialogStartFolder("", homeText.c_str(), nullptr), (home / "Documents").string());
  // The file has a comment line and a quoted value. "$HOME" inside it is replaced by the home
  // passed in, giving home/Papers.
  std::ofstream(home / ".config" / "user-dirs.dirs") << "# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n";
  EXPECT_EQ(dialogStartFolder("", homeText.c_str(), nullptr), (home / "Papers").string());
  EXPECT_EQ(dialogStartFolder((temp.path() / "last").string(), homeText.c_str(), nullptr),
            (temp.path() / "last").string());
  // A last folder that no longer exists falls back to the documents folder.
  EXPECT_EQ(dialogStartFolder((temp.path() / "gone").string(), homeText.c_str(), nullptr), (home / "Papers").string());
  std::filesystem::remove(home / "Papers");
  std::filesystem::remove(home / "Documents");
  // Papers is named in the file but gone, and Documents is gone too, so home is the answer.
  EXPECT_EQ(dialogStartFolder("", homeText.c_str(), nullptr), homeText);
  // Without a home, the root is the only place left.
  EXPECT_EQ(dialogStartFolder("", nullptr, nullptr), "/");
}

}  // namespace
