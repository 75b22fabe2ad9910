/*
 * Nothing is pending until the shell records a click.
 */
#include "core/recorded_click.h"

std::int32_t clickX = 0;
std::int32_t clickY = 0;
bool clickPending = false;
