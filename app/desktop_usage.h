// What `wuzzles --help` and `wuzzles --version` print.
#pragma once

#include <cstdio>

void printUsage(std::FILE* out);
void printVersion(std::FILE* out);
