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

// The pages for a script of inputs, as page_export and the tests give it
// (parse_script's words), played from the start state off screen.
constexpr int SCRIPT_MOST_INPUTS = 999;

// The number of inputs in `script` for a page of width x height, or -1 with
// the 1-based word that is wrong (or the one past SCRIPT_MOST_INPUTS) in
// `bad_word`.
int check_script(const char* script, int& bad_word, int width = START_PAGE_WIDTH, int height = START_PAGE_HEIGHT);

// Draws the page at the start and after each input of a script checked for
// the Screen's size, handing each to shown(number), 0 for the start, on a
// cleared Screen, which the pages are drawn for; an input that quits ends
// the script there.
// How the pages start: in the colour-blind viewers' palette; without the
// column of controls, as on a web page that shows them as its buttons, and
// with text no smaller than least_text pixels (0: no bound).
struct ScriptStart {
    bool safe_colours;
    bool page_buttons;
    int least_text;
};
void draw_script_pages(const char* script, void (*shown)(int number), const ScriptStart& start = {});

}  // namespace explorer

#endif
