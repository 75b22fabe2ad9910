// The population file "game.dat" and egg files: creatures kept between runs.
#pragma once

#include <cstddef>
#include <string>

class Creature;
class ObjectList;

constexpr const char* POPULATION_FILE = "game.dat";
// What one creature in play costs in memory, its body picture included.
constexpr std::size_t CREATURE_MEMORY_COST = 8 * 1024;

// Does nothing while a population file that could not be read whole could
// not be kept aside either: it must not be saved over.
void writePopulationFile(ObjectList* creatures);
// 1 when at least one record marker was read. A file that exists but is not
// read whole is kept aside and the player is told (unreadable_population.h).
int readPopulationFile(ObjectList* prototypes, ObjectList* creatures);
// The same with the number of creatures that may be read; past it the file
// counts as not read whole.
int readPopulationFile(ObjectList* prototypes, ObjectList* creatures, std::size_t limit);
// As many creatures as half the memory the system has to give can hold:
// breeding has no limit, so no count below that may be imposed.
std::size_t populationLimit();
void writeEgg(Creature* creature, const char* name);
// 1 on success; 0 when the file cannot be read (the creature is unchanged).
int readEgg(Creature* creature, const char* name);

// The file an export under this name writes: the last path component cut at
// its first "." and ".egg" appended.
std::string eggFileName(const char* name);
// The population file's text for a list of creatures.
std::string populationText(ObjectList* creatures);
