// The desktop's own file chooser (zenity or kdialog), started directly with
// an argument list and read through a pipe; never through a shell.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/host.h"

namespace host::posix {

// The full path of an executable named `name` found in the colon-separated
// search path, or nullopt.
std::optional<std::string> findProgram(const std::string& name, const char* searchPath);

// Where and over what a dialog opens.
struct DialogPlace {
  std::string folder;              // the folder shown first
  unsigned long parentWindow = 0;  // the game window's X11 id; 0 when unknown
};

// Arguments after the program name. Without `optional` they leave out what
// some versions of the tool reject (the parent window).
std::vector<std::string> zenityArguments(const DialogRequest& request, const DialogPlace& place, bool optional);
std::vector<std::string> kdialogArguments(const DialogRequest& request, const DialogPlace& place, bool optional);
// A yes/no question; the text is shown as it stands (no markup).
std::vector<std::string> zenityQuestion(const std::string& title, const std::string& text, const DialogPlace& place,
                                        bool optional);
std::vector<std::string> kdialogQuestion(const std::string& title, const std::string& text, const DialogPlace& place,
                                         bool optional);

// Failed: the program ran but did not show its dialog (an error status, or
// it complained about its arguments); it is no answer from the player.
enum class ChooserOutcome { Chosen, Cancelled, Failed, NotStarted };

struct ChooserResult {
  ChooserOutcome outcome = ChooserOutcome::NotStarted;
  std::string path;
};

// Runs the program and waits for it, calling pump about every 20 ms so the
// caller's window stays alive. Status 0 is a choice (for a file dialog only
// with a non-empty first line of output, else a cancel); 1 is a cancel,
// unless the program complained about an option; anything else failed. A
// program that cannot be started is NotStarted.
ChooserResult runChooserProgram(const std::string& programPath, const std::vector<std::string>& arguments,
                                const std::function<void()>& pump, bool needsPath = true);

struct ChooserProgram {
  std::string name;  // looked up in the search path
  std::function<std::vector<std::string>(bool optional)> arguments;
};

// Asks the first program that answers. One that fails with its optional
// arguments is tried again without them; one that still fails, or is not
// there, gives way to the next. NotStarted when none answered.
ChooserResult runFirstChooser(const std::vector<ChooserProgram>& programs, const char* searchPath,
                              const std::function<void()>& pump, bool needsPath);

// The folder a dialog opens in: the last one used in this run, else the
// documents folder of the XDG user folders, else home, else the root.
std::string dialogStartFolder(const std::string& lastUsed, const char* home, const char* xdgConfigHome);

}  // namespace host::posix
