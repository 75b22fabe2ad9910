/*
 * Splits the words after the program name into desktop flags and the game's words by trying each
 * word against a fixed table of rules. Words no rule claims pass to the game in order, and are
 * also joined with single spaces.
 */
#include "platform/host/desktop/desktop_arguments.h"

#include <array>

namespace host::desktop {

namespace {

// Only the exact words: "--HELP" or "--window=1" stay the game's, as they
// always were.
bool flagRule(std::string_view word, std::string_view name, bool& flag) {
  if (word != name) return false;
  flag = true;
  return true;
}

// Captureless lambdas convert to DesktopWordRule function pointers, so the table can be constexpr.
constexpr std::array<DesktopWordRule, 3> kRules = {
    [](std::string_view word, DesktopArguments& into) { return flagRule(word, "--help", into.help); },
    [](std::string_view word, DesktopArguments& into) { return flagRule(word, "--version", into.version); },
    [](std::string_view word, DesktopArguments& into) { return flagRule(word, "--window", into.window); },
};

std::string joinWords(std::span<const std::string> words) {
  std::string text;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) text += ' ';
    text += words[i];
  }
  return text;
}

}  // namespace

std::string joinArguments(int argc, const char* const* argv) {
  std::vector<std::string> words;
  for (int i = 1; i < argc && argv[i] != nullptr; ++i) words.emplace_back(argv[i]);
  return joinWords(words);
}

std::span<const DesktopWordRule> desktopWordRules() { return kRules; }

DesktopArguments readDesktopArguments(std::span<const std::string> words) {
  DesktopArguments result;
  for (const std::string& word : words) {
    bool claimed = false;
    for (DesktopWordRule rule : desktopWordRules()) {
      // The first rule that claims a word ends the search, so each word sets at most one flag:
      // "--window -F x" sets window and leaves "-F x" for the game.
      if ((claimed = rule(word, result))) break;
    }
    if (!claimed) result.gameWords.push_back(word);
  }
  result.gameCommandLine = joinWords(result.gameWords);
  return result;
}

DesktopArguments readDesktopArguments(int argc, const char* const* argv) {
  std::vector<std::string> words;
  for (int i = 1; i < argc && argv[i] != nullptr; ++i) words.emplace_back(argv[i]);
  return readDesktopArguments(words);
}

}  // namespace host::desktop
