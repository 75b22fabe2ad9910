// Text for the player from a program that has no console of its own: it
// goes where the program's output was sent (a file, a pipe), else to the
// console the program was started from, else into a message box.
#pragma once

#include <string>

namespace host::windows {

// False when the text could not be written out.
bool tellPlayer(const std::string& title, const std::string& text, bool error);

}  // namespace host::windows
