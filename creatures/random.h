// The program's one random generator.
#pragma once

#include <cstdint>

void seedRandom(std::uint32_t seed);
// Next value 0..32767.
int randomDraw();
// A draw taken mod m.
int randomMod(int m);
std::uint32_t randomState();
