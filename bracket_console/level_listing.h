#ifndef BRACKET_CONSOLE_LEVEL_LISTING_H
#define BRACKET_CONSOLE_LEVEL_LISTING_H

#include "bracket_core.h"

// Writes one level of the table to standard output: a heading, then one row
// per bracketing, numbered from 0. Serves as the table's on_level_built.
void print_level(const bracket::BracketTable& table, int level);

#endif
