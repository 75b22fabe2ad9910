// One JSON line describing the world, for the headless host's `state`.
#pragma once

#include <string>

std::string worldStateJson();
