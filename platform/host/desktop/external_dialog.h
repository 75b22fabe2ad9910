// The desktop's own file chooser (zenity or kdialog), started directly with
// an argument list and read through a pipe; never through a shell.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/host.h"

namespace host::desktop {

// The full path of an executable named `name` found in the colon-separated
// search path, or nullopt.
std::optional<std::string> findProgram(const std::string& name, const char* searchPath);

// Arguments after the program name.
std::vector<std::string> zenityArguments(const DialogRequest& request);
std::vector<std::string> kdialogArguments(const DialogRequest& request);

enum class ChooserOutcome { Chosen, Cancelled, NotStarted };

struct ChooserResult {
  ChooserOutcome outcome = ChooserOutcome::NotStarted;
  std::string path;
};

// Runs the program and waits for it, calling pump about every 20 ms so the
// caller's window stays alive. Exit status 0 with a non-empty first line of
// output is a choice; a program that cannot be started is NotStarted.
ChooserResult runChooserProgram(const std::string& programPath, const std::vector<std::string>& arguments,
                                const std::function<void()>& pump);

}  // namespace host::desktop
