/*
 * Checks that parseCommandLine turns windowedMode on for an F option, in either case, after "-" or
 * "/", whatever else the line holds, and otherwise leaves it false. A null line changes nothing.
 * Each case clears windowedMode before parsing, so the result comes from that line alone.
 */
#include <gtest/gtest.h>

#include "shell/program.h"
#include "shell/shell_state.h"

namespace {

struct CommandLineCase {
  const char* text;
  bool windowed;
};

class CommandLine : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, SetsOnlyWindowedMode) {
  windowedMode = false;
  parseCommandLine(GetParam().text);
  EXPECT_EQ(windowedMode, GetParam().windowed) << "command line: \"" << GetParam().text << "\"";
  // Cleared again so the true left by an F case does not reach later tests that read windowedMode.
  windowedMode = false;
}

// In the last case an overlong D number is skipped whole, and the -F after it is still read.
INSTANTIATE_TEST_SUITE_P(
    Options, CommandLine,
    ::testing::Values(CommandLineCase{"", false}, CommandLineCase{"hello -x", false},
                      CommandLineCase{"-f", true}, CommandLineCase{"/F", true},
                      CommandLineCase{"-Fullscreen", true}, CommandLineCase{"-D 12", false},
                      CommandLineCase{"-D12", false}, CommandLineCase{"-T something", false},
                      // The F is read as the D option's number and skipped with it.
                      CommandLineCase{"-D-F", false},
                      // The second "-" begins an option of its own.
                      CommandLineCase{"--F", true}, CommandLineCase{"-F -F /f", true},
                      CommandLineCase{"-D 12 -F", true}, CommandLineCase{"-T -F", true},
                      CommandLineCase{"-Tfoo-F", false}, CommandLineCase{"x-F", true},
                      CommandLineCase{"-", false}, CommandLineCase{"-x/f", true},
                      CommandLineCase{"-D99999999999999999999 -F", true}));

TEST(CommandLineNull, NoTextChangesNothing) {
  windowedMode = false;
  parseCommandLine(nullptr);
  EXPECT_FALSE(windowedMode);
}

}  // namespace
