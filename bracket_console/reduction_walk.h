#ifndef BRACKET_CONSOLE_REDUCTION_WALK_H
#define BRACKET_CONSOLE_REDUCTION_WALK_H

#include "bracket_core.h"

constexpr int CONSOLE_LAST_LEVEL = 4;
constexpr int CONSOLE_VERTEX_COUNT = CONSOLE_LAST_LEVEL + 2;

// Prints bracketing `number` (1-based) of the last level, its tokens, and
// every reduction: the triangle it names and the token list after it. Does
// not wait; the caller does.
void walk_bracketing(int number, const char* bracketing);

#endif
