// triangulation_explorer's state and what an input does to it. Nothing here
// draws: the pages (explorer_pages.h) show a state, and the layout
// (explorer_layout.h) tells what a click at a pixel hits.
#ifndef TRIANGULATION_EXPLORER_EXPLORER_H
#define TRIANGULATION_EXPLORER_EXPLORER_H

#include "bracketing_order.h"
#include "chord_set.h"
#include "flip_distance.h"
#include "symmetry_classes.h"

#include <cstdint>

namespace explorer {

constexpr int FEWEST_FACTORS = 2;
constexpr int MOST_FACTORS = 12;
constexpr int START_FACTORS = 5;
constexpr int LATTICE_FEWEST = 3;   // the smallest flip graph with a flip
constexpr int LATTICE_MOST = 6;     // the largest whose figures stay apart on a page
constexpr int CLASSES_MOST = bracket::CLASSES_MOST_FACTORS;  // 228 classes, 8 pages
constexpr int ATLAS_MOST_PAGES = 100;
// A walk of flips remembers this many; a longer one forgets its oldest.
constexpr int WALK_CAPACITY = 256;
// The page: 800 x 600 to begin with, then the window's size as the user
// resizes it, up to a 4K projector's (the kit's largest Screen).
constexpr int START_PAGE_WIDTH = 800, START_PAGE_HEIGHT = 600;
constexpr int PAGE_MOST_WIDTH = 3840, PAGE_MOST_HEIGHT = 2160;

enum class View { step, atlas, lattice, classes, help, families };

// What the user asked for, whether by a key or a control.
enum class Command {
    none,
    next_step,
    previous_step,
    next_page,      // the next bracketing in the step view
    previous_page,
    first,
    last,
    more_factors,
    fewer_factors,
    show_step,
    show_atlas,
    show_lattice,
    show_classes,
    show_families,
    undo,
    mark_target,  // the bracketing shown becomes the target, or stops being it
    play_path,    // a shortest path from it to the target, a flip a step
    farthest,     // a bracketing as far from it as any
    help,
    full_screen,  // the window fills the screen, or goes back to its size
    side_names,   // the polygon's sides named by the factors' numbers, or letters
    safe_colours, // the fills in colours red-green colour-blind viewers tell apart, or back
    type_bracketing,  // a line opens to type a bracketing into
    typed_key,    // not the user's word: a key typed into that line, its character in x
    resize,       // not the user's word: the page became x by y pixels
    quit,
};

// The line a bracketing is typed into: brackets and letters (or x), at
// most TYPED_MOST characters; Enter opens it, Backspace takes the last one
// back, Escape closes the line.
constexpr int TYPED_MOST = 60;
constexpr int TYPED_ENTER = '\r', TYPED_BACK = '\b', TYPED_CANCEL = 27;

// What the foot of a page says of an input that could do nothing.
enum class Notice { none, fewest_factors, most_factors };

// One input: a command, or a click at a Screen pixel; for Command::resize,
// x and y are the page's new width and height; for Command::typed_key, x is
// the character (TYPED_ENTER, TYPED_BACK and TYPED_CANCEL for those keys).
struct Input {
    Command command;
    bool click;
    int x, y;
};

// The rewrite of one flip, on the text of the bracketing before it and after
// it: the group at [group_start, group_end) is ((A B) C) on one side and
// (A (B C)) on the other, in the same characters of both texts, since the
// flip leaves everything around it as it was. A, B, C are spans of the lower
// text (the one with ((A B) C)).
struct Rewrite {
    bool forward;  // ((A B) C) -> (A (B C)); else the other way
    int group_start, group_end;
    int a_start, a_end, b_start, b_end, c_start, c_end;
    bracket::Chord removed;
    bracket::Chord added;
};

// What undo needs to give back the page from before a flip.
struct WalkStep {
    std::int32_t from_rank;  // the bracketing before the flip
    int from_step;           // and the step it was shown at
    Rewrite rewrite;
    std::int8_t from_colours[bracket::MAX_FACTORS];  // and its triangles' colours
};

struct State {
    int page_width, page_height;
    // The web page around the canvas shows the controls as its own buttons
    // (a phone's page): the page has no column of them, and its text is no
    // smaller than least_text pixels (explorer_layout.h's Sheet).
    bool page_buttons;
    int least_text;
    bool full_screen;  // asked for; the program makes the window so
    bool letters;      // the sides named a, b, c ... rather than 1, 2, 3 ...
    bool safe_colours; // the colour-blind viewers' palette (raster::PaletteKind::safe)
    // The line being typed, and what was wrong with the text last entered:
    // the 1-based character where it goes wrong and why (null: nothing).
    bool typing;
    int typed_length;
    char typed[TYPED_MOST + 1];
    int typed_wrong_at;
    const char* typed_problem;
    View view;
    View before_help;
    int factors;
    std::int32_t rank;  // the bracketing of the step view
    int step;           // triangles shown, 0 to factors - 1
    // The colour index (figure::colour_slot) of each triangle of the
    // bracketing, by its step in the reduction: its step on a bracketing
    // opened afresh; through flips each triangle keeps its colour, and the
    // two a flip makes take the two colours of the two it removes.
    std::int8_t colours[bracket::MAX_FACTORS];
    int page;           // of the atlas or the classes, from 0
    int walk_length;    // flips that undo can take back
    WalkStep walk[WALK_CAPACITY];
    // The target, of this size, and how many flips the bracketing shown is
    // from it (worked out after each input that changes the bracketing).
    bool has_target;
    std::int32_t target;
    int target_distance;
    // A shortest path to the target being played in the step view: its
    // bracketings by rank from the one it started at, the rewrite of each
    // flip, and how many of its flips are shown. Any input but a step ends it.
    bool on_path;
    int path_length;
    int path_at;
    std::int32_t path_ranks[bracket::PATH_CAPACITY];
    Rewrite path_rewrites[bracket::PATH_CAPACITY];
    std::int8_t path_colours[bracket::PATH_CAPACITY][bracket::MAX_FACTORS];
    // The lattice view's chosen figures, by rank (chosen_count of them).
    int chosen_count;
    std::int32_t chosen[2];
    // Why the last input changed nothing that shows, said at the foot of
    // its page until the next input.
    Notice notice;
    bool quit;
};

State start_state();

// Applies one input. Returns true when the page changed (and is to be drawn
// again).
bool apply_input(State& state, const Input& input);

// The colours of a bracketing of `factors` factors opened afresh: each
// triangle its step's.
void colour_by_steps(std::int8_t* colours, int factors);
// The colours of bracketing `to`, one flip from `from` coloured `from_colours`:
// a triangle of both keeps its colour, and the two of `to` alone take the
// colours of the two of `from` alone, in the order of their steps.
void colours_after_flip(int factors, std::int32_t from, const std::int8_t* from_colours, std::int32_t to,
                        std::int8_t* to_colours);

// The rewrite of the last flip still on the walk; null after none.
const Rewrite* last_rewrite(const State& state);
// The rewrite of the flip that gave the page: the last step of a path being
// played, else the walk's last; null after none.
const Rewrite* shown_rewrite(const State& state);

// Atlas pages of the state's size, and whether the atlas is offered at all.
int atlas_pages(int factors);
bool atlas_offered(int factors);
// Pages of classes; 0 beyond CLASSES_MOST.
int class_pages(int factors);

// The flip of diagonal `d` of the bracketing `rank` of `factors` factors:
// the bracketing it gives and its rewrite. False if d is no diagonal of it.
bool flip_rewrite(int factors, std::int32_t rank, bracket::Chord d, std::int32_t& flipped_rank, Rewrite& rewrite);

// The classes of one size under rotation and reflection, by representative
// in the order; worked out on first use of each size and kept (the last
// size asked for only).
using ClassList = bracket::SymmetryClasses;
const ClassList& classes_of(int factors);

// A script of inputs as the tests and page_export give them: words apart by
// blanks, each a command's word of the command table (explorer_commands.h)
// or a click "X,Y" on a page of width x height; the word after "type" is
// typed into its line, a key a character, and entered. Returns the number of inputs
// read, or -1 with the 1-based word that is wrong in `bad_word`.
int parse_script(const char* script, Input* inputs, int capacity, int& bad_word, int width = START_PAGE_WIDTH,
                 int height = START_PAGE_HEIGHT);

}  // namespace explorer

#endif
