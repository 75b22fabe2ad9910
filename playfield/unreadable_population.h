// A population file that exists but could not be read whole still holds the
// player's creatures: it is never saved over. It is moved aside under a name
// that says why ("game.dat.unreadable"), and the player is told at start.
#pragma once

#include <string>

// Starts a new reading: nothing is protected.
void forgetUnreadablePopulation();
// Moves "game.dat" aside and tells the player why it was not read whole.
void keepUnreadablePopulation(const std::string& problem);
// Tells the player, without moving anything: for a "game.dat" that is no
// file at all (a folder, a pipe) or that cannot even be opened.
void tellUnreadablePopulation(const std::string& problem);
// True while "game.dat" could not be read whole and could not be moved
// aside: saving would replace it.
bool populationFileProtected();
// The name the file is kept under: the first of "game.dat.unreadable",
// "game.dat.unreadable-2", ... that is free (empty when none is).
std::string unreadablePopulationName();
