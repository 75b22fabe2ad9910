// wuzzles-headless: the game over the headless host (virtual clock, input
// from a script). Exit status: the game's own; 2 for a bad command line or
// script.
#include <cstdio>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/state_report.h"
#include "platform/host/headless/close_request.h"
#include "platform/host/headless/headless_host.h"
#include "platform/host/headless/options.h"
#include "platform/host/headless/script.h"
#include "platform/win32/windows.h"
#include "shell/shell_state.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  std::optional<headless::Options> options = headless::parseOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "wuzzles-headless: %s\n%s", error.c_str(), headless::kUsage);
    return 2;
  }
  std::string text;
  if (!headless::readScriptText(*options, text, error)) {
    std::fprintf(stderr, "wuzzles-headless: %s\n", error.c_str());
    return 2;
  }
  headless::ScriptError scriptError;
  std::optional<headless::Script> script = headless::parseScript(text, scriptError);
  if (!script) {
    std::fprintf(stderr, "script:%d: %s\n", scriptError.line, scriptError.message.c_str());
    return 2;
  }

  headless::HeadlessHost host(headless::HeadlessHost::configFrom(*options), std::move(*script));
  host.setStateReporter(worldStateJson);
  host.setTickCounter([] { return tickCount; });
  // The console closed, the session ending or a quit signal: the game
  // closes and saves as when its script ends.
  host.setCloseRequest(headless::closeRequested);
  headless::catchCloseRequests();
  host::setCurrent(&host);
  std::string commandLine = headless::joinGameArgs(options->gameArgs);
  int result = gameMain(nullptr, commandLine.c_str(), win32::SW_SHOWNORMAL);
  host::setCurrent(nullptr);
  std::fflush(stdout);
  std::fflush(stderr);
  headless::closeRequestsDone();
  return result;
}
