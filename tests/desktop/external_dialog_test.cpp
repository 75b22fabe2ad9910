// The desktop's file chooser programs: how they are called, found and read.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/host/desktop/external_dialog.h"
#include "temp_folder.h"

namespace {

using host::DialogKind;
using host::DialogRequest;
using host::desktop::ChooserOutcome;
using host::desktop::runChooserProgram;
using Args = std::vector<std::string>;

DialogRequest eggRequest(DialogKind kind) { return DialogRequest{kind, "EGG files", "*.egg"}; }

TEST(ExternalDialog, ArgumentLists) {
  EXPECT_EQ(host::desktop::zenityArguments(eggRequest(DialogKind::Open)),
            (Args{"--file-selection", "--file-filter=EGG files | *.egg"}));
  EXPECT_EQ(host::desktop::zenityArguments(eggRequest(DialogKind::Save)),
            (Args{"--file-selection", "--save", "--confirm-overwrite", "--file-filter=EGG files | *.egg"}));
  EXPECT_EQ(host::desktop::kdialogArguments(eggRequest(DialogKind::Open)),
            (Args{"--getopenfilename", ".", "*.egg|EGG files"}));
  EXPECT_EQ(host::desktop::kdialogArguments(eggRequest(DialogKind::Save)),
            (Args{"--getsavefilename", ".", "*.egg|EGG files"}));
}

TEST(ExternalDialog, FindsOnlyExecutablesInAbsoluteSearchFolders) {
  TempFolder temp;
  auto makeFile = [&](const char* name, mode_t mode) {
    std::ofstream(temp.path() / name) << "#!/bin/true\n";
    chmod((temp.path() / name).c_str(), mode);
  };
  makeFile("chooser", 0755);
  makeFile("plain", 0644);
  std::string path = "relative:" + temp.path().string() + ":";
  EXPECT_EQ(host::desktop::findProgram("chooser", path.c_str()), (temp.path() / "chooser").string());
  EXPECT_FALSE(host::desktop::findProgram("plain", path.c_str()));
  EXPECT_FALSE(host::desktop::findProgram("missing", path.c_str()));
  EXPECT_FALSE(host::desktop::findProgram("../chooser", path.c_str()));
  EXPECT_FALSE(host::desktop::findProgram("", path.c_str()));
  EXPECT_FALSE(host::desktop::findProgram("chooser", nullptr));
}

TEST(ExternalDialog, OutcomeFromExitStatusAndOutput) {
  int pumps = 0;
  auto pump = [&] { ++pumps; };
  auto chosen = runChooserProgram("/bin/echo", {"/home/p/my egg.egg"}, pump);
  EXPECT_EQ(chosen.outcome, ChooserOutcome::Chosen);
  EXPECT_EQ(chosen.path, "/home/p/my egg.egg") << "spaces stay inside one argument";

  // Arguments are passed as they are; nothing interprets them.
  auto literal = runChooserProgram("/bin/echo", {"$(touch x); *"}, pump);
  EXPECT_EQ(literal.path, "$(touch x); *");

  EXPECT_EQ(runChooserProgram("/bin/false", {}, pump).outcome, ChooserOutcome::Cancelled);
  EXPECT_EQ(runChooserProgram("/bin/true", {}, pump).outcome, ChooserOutcome::Cancelled) << "no name given";
  auto missing = runChooserProgram("/nonexistent/zenity", {}, pump);
  EXPECT_EQ(missing.outcome, ChooserOutcome::NotStarted);
}

TEST(ExternalDialog, KeepsPumpingWhileTheProgramRuns) {
  int pumps = 0;
  auto result = runChooserProgram("/bin/sleep", {"0.3"}, [&] { ++pumps; });
  EXPECT_EQ(result.outcome, ChooserOutcome::Cancelled);
  EXPECT_GE(pumps, 5) << "about every 20 ms over 300 ms";
}

}  // namespace
