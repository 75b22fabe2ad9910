// Puts every shell variable back to its value before start-up, so the
// program can be run more than once in one process (tests, benchmarks).
#pragma once

void resetShellState();
