// The population file "game.dat" and egg files: creatures kept between runs.
#pragma once

#include <cstddef>
#include <string>

#include "platform/win32/file_replace.h"

class Creature;
class ObjectList;

constexpr const char* POPULATION_FILE = "game.dat";
// What one creature in play costs in memory, its body picture and the packed
// copy its keyed blits read included (about 14 KB measured, rounded up).
constexpr std::size_t CREATURE_MEMORY_COST = 16 * 1024;

// Tells whether the file now holds the whole population. Does nothing while
// a population file that could not be read whole could not be kept aside
// either: it must not be saved over.
WriteOutcome writePopulationFile(ObjectList* creatures);
// 1 when at least one record marker was read. A file that exists but is not
// read whole is kept aside and the player is told (unreadable_population.h).
int readPopulationFile(ObjectList* prototypes, ObjectList* creatures);
// The same with the number of creatures that may be read; past it the file
// counts as not read whole.
int readPopulationFile(ObjectList* prototypes, ObjectList* creatures, std::size_t limit);
// As many creatures as half the memory the system has to give can hold (the
// least of its free memory, the process's limits and its cgroup's):
// breeding has no limit, so no count below that may be imposed.
std::size_t populationLimit();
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
