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

// Another copy plays in this folder: the eggs go to it and hatch there. The
// eggs that cannot go are named in one message. False when none went.
bool handEggsOver(const std::vector<std::string>& eggFiles);

// From now on eggs that other copies hand over hatch in this game, those
// already waiting first.
void receiveHandedEggs();
