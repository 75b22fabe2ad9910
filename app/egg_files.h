// Egg files handed to the game from outside it (its command line).
#pragma once

#include <string>
#include <vector>

// The files named from the folder the program was started in: the game
// moves to the player's own folder before it reads them.
std::vector<std::string> absoluteEggFiles(const std::vector<std::string>& eggFiles);

// Each egg hatches in as an import does. The files that cannot be read are
// named to the player, all in one message.
void hatchEggFiles(const std::vector<std::string>& eggFiles);
