// The population file "game.dat" and egg files: creatures kept between runs.
#pragma once

#include <string>

class Creature;
class ObjectList;

constexpr const char* POPULATION_FILE = "game.dat";
// A population beyond this is not a saved game; reading stops there.
constexpr int MAX_POPULATION_RECORDS = 10000;

void writePopulationFile(ObjectList* creatures);
// 1 when at least one record marker was read.
int readPopulationFile(ObjectList* prototypes, ObjectList* creatures);
void writeEgg(Creature* creature, const char* name);
// 1 on success; 0 when the file cannot be read (the creature is unchanged).
int readEgg(Creature* creature, const char* name);

// The file an export under this name writes: the last path component cut at
// its first "." and ".egg" appended.
std::string eggFileName(const char* name);
// The population file's text for a list of creatures.
std::string populationText(ObjectList* creatures);
