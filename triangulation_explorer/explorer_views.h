// The views of triangulation_explorer, one file each (view_*.cpp), and the
// table that registers them (explorer_views.cpp). explorer.cpp and
// explorer_pages.cpp reach a view only through its row: a new view is a new
// file and a row here.
#ifndef TRIANGULATION_EXPLORER_EXPLORER_VIEWS_H
#define TRIANGULATION_EXPLORER_EXPLORER_VIEWS_H

#include "explorer.h"

namespace explorer {

struct ViewRow {
    View view;
    // The command that shows the view; its control is lit while the view is
    // shown. Command::help toggles rather than shows (explorer.cpp).
    Command shown_by;
    // Draws the view on the cleared Screen; the controls go on top after.
    void (*draw)(const State& state);
    // A click off the controls. True when the page changed.
    bool (*click)(State& state, int x, int y);
    // What the commands no view claims for itself (next, previous, first,
    // last, undo) do here; null: nothing.
    bool (*paging)(State& state, Command c);
    // On being shown, from another view; null: nothing to set.
    void (*shown)(State& state);
};

// Every view, and the row of one (each defined in its view_*.cpp as
// NAME_VIEW). A View with no row is a programming error; view_row then
// gives the first.
extern const ViewRow* const VIEWS[];
extern const int VIEW_COUNT;
const ViewRow& view_row(View v);

// What the views share with the state's logic (explorer.cpp).
constexpr int full_step(int factors) { return factors - 1; }
// The whole of bracketing `rank`, with a walk of flips begun afresh.
void show_bracketing(State& s, std::int32_t rank);
// A figure clicked in the atlas, the lattice or the classes.
void open_in_step_view(State& s, std::int32_t rank);
// Next, previous, first and last over `pages` pages (0: none to turn).
bool paged_command(State& s, Command c, int pages);
// The step view's keys: a step of the reduction, a bracketing, the first
// and the last, undo (view_step.cpp).
bool step_command(State& s, Command c);
// Flips diagonal `d` of the state's bracketing, kept on the walk for undo;
// false when d is none of its diagonals.
bool flip_diagonal(State& s, bracket::Chord d);
// The target's commands: mark (or unmark) it, play a path to it, jump to a
// farthest bracketing (explorer_path.cpp).
bool target_command(State& s, Command c);
// Next or previous step along the path being played.
bool path_step(State& s, Command c);
// The state's target_distance for the bracketing it shows.
void update_target_distance(State& s);

}  // namespace explorer

#endif
