#include <cctype>
#include <cstdlib>

#include "shell/program.h"
#include "shell/shell_state.h"

namespace {

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Skips to the next white-space character (or the end), then the run of
// white-space after it.
const char* skipWordAndSpace(const char* p) {
  while (*p != '\0' && !isSpace(*p)) ++p;
  while (*p != '\0' && isSpace(*p)) ++p;
  return p;
}

}  // namespace

void parseCommandLine(const char* text) {
  if (text == nullptr) return;
  const char* p = text;
  while (*p != '\0') {
    if (*p != '-' && *p != '/') {
      ++p;
      continue;
    }
    const char* letter = p + 1;
    switch (std::toupper(static_cast<unsigned char>(*letter))) {
      case 'F':
        windowedMode = true;
        p = skipWordAndSpace(letter);
        break;
      case 'D': {
        // The number is read and has no effect; reading stops at the first
        // non-digit, and the rest of that text is skipped with it.
        char* end = nullptr;
        (void)std::strtol(letter + 1, &end, 10);
        p = skipWordAndSpace(end);
        break;
      }
      case 'T':
        p = skipWordAndSpace(letter);
        break;
      default:
        // Nothing beyond the option sign is consumed: the letter may itself
        // begin a new option.
        p = letter;
        break;
    }
  }
}
