// The pages of triangulation_explorer: what a state looks like.
#ifndef TRIANGULATION_EXPLORER_EXPLORER_PAGES_H
#define TRIANGULATION_EXPLORER_EXPLORER_PAGES_H

#include "explorer.h"
#include "reduction.h"

namespace explorer {

// Draws the state's page on the Screen, which the caller has cleared.
void draw_page(const State& state);

// A token list as a row of the step view shows it: "((1-2 3) 4)", an
// operand as its first and last factor. Returns the length; `out` holds at
// least 4 * MAX_TEXT + 1 characters.
int write_tokens(const bracket::TokenList& list, char* out);

}  // namespace explorer

#endif
