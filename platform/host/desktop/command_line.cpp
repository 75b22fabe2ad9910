#include "platform/host/desktop/command_line.h"

namespace host::desktop {

std::string joinArguments(int argc, const char* const* argv) {
  std::string text;
  for (int i = 1; i < argc; ++i) {
    if (argv[i] == nullptr) break;
    if (i > 1) text += ' ';
    text += argv[i];
  }
  return text;
}

}  // namespace host::desktop
