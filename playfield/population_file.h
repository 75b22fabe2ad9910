// The population file "game.dat" and egg files: creatures kept between runs.
#pragma once

#include <string>

#include "platform/win32/file_replace.h"

class Creature;
class ObjectList;

constexpr const char* POPULATION_FILE = "game.dat";
// A population beyond this is not a saved game; reading stops there.
constexpr int MAX_POPULATION_RECORDS = 10000;

// Tells whether the file now holds the whole population.
WriteOutcome writePopulationFile(ObjectList* creatures);
// 1 when at least one record marker was read.
int readPopulationFile(ObjectList* prototypes, ObjectList* creatures);
// Only an outcome without error means the egg is on disk, whole.
WriteOutcome writeEgg(Creature* creature, const char* name);
// 1 on success; 0 when the file cannot be read (the creature is unchanged).
int readEgg(Creature* creature, const char* name);

// The file an export under this name writes: the last path component cut at
// its first "." and ".egg" appended. Empty when that is longer than a path
// can be.
std::string eggFileName(const char* name);
// The population file's text for a list of creatures.
std::string populationText(ObjectList* creatures);
