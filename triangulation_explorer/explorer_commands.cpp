/*
 * Turns keys, typed characters and script words into commands, and supplies the help page's lines
 * and the column of controls, all by walking one constant table. The lookups scan the rows from
 * the top and stop at the first match, so row order decides between rows that share a key or word,
 * and also sets the order of the help lines. The controls are instead ordered by each row's place,
 * and their boxes are worked out and checked at compile time.
 */
#include "explorer_commands.h"

#include "explorer_keys.h"
#include "explorer_layout.h"

#include <SDL.h>

#include <cstring>

namespace explorer {

// In the help page's order.
constexpr CommandRow COMMANDS[] = {
    {Command::next_step, "", {SDLK_RIGHT, SDLK_DOWN, SDLK_SPACE}, {"right", "down", "space"}, "Step +", 1,
     {"Right, Down, Space: next step of the reduction"}},
    {Command::previous_step, "", {SDLK_LEFT, SDLK_UP}, {"left", "up"}, "Step -", 0, {"Left, Up: step back"}},
    {Command::next_page, "", {SDLK_PAGEDOWN}, {"pagedown"}, "Page +", 3,
     {"PageDown, PageUp: next or previous bracketing (or page)"}},
    {Command::previous_page, "", {SDLK_PAGEUP}, {"pageup"}, "Page -", 2, {}},
    {Command::first, "", {SDLK_HOME}, {"home"}, nullptr, -1, {"Home, End: first or last"}},
    {Command::last, "", {SDLK_END}, {"end"}, nullptr, -1, {}},
    // The keypad's keys, and the main ones for when no character is reported.
    {Command::more_factors, "+", {SDLK_KP_PLUS, SDLK_PLUS}, {"plus"}, "Size +", 5,
     {"+ and -: one factor more or fewer (2 to 12)"}},
    {Command::fewer_factors, "-", {SDLK_KP_MINUS, SDLK_MINUS}, {"minus"}, "Size -", 4, {}},
    {Command::show_step, "sS", {SDLK_s}, {"s"}, "Steps", 6,
     {"s, a, l, c, f: steps, atlas, lattice, classes, families"}},
    {Command::show_atlas, "aA", {SDLK_a}, {"a"}, "Atlas", 7, {}},
    {Command::show_lattice, "lL", {SDLK_l}, {"l"}, "Lattice", 8, {}},
    {Command::show_classes, "cC", {SDLK_c}, {"c"}, "Classes", 9, {}},
    {Command::show_families, "fF", {SDLK_f}, {"f"}, "Families", 12, {}},
    {Command::undo, "", {SDLK_BACKSPACE}, {"backspace"}, "Back", 10,
     {"Click a diagonal: flip it; Backspace: undo the flip"}},
    {Command::mark_target, "tT", {SDLK_t}, {"t", "target"}, "Target", 13,
     {"t: mark this one as the target (t again: none)"}},
    {Command::play_path, "pP", {SDLK_p}, {"p", "path"}, "Path", 14,
     {"p: a shortest path to it, a flip per Right"}},
    {Command::farthest, "dD", {SDLK_d}, {"d", "farthest"}, "Farthest", 15, {"d: a bracketing as far from this one as any"}},
    // A click on a figure is no command, and has no key or word; its line
    // belongs here on the help page.
    {Command::none, "", {}, {}, nullptr, -1,
     {"Click a figure: open it in the steps", "Lattice: click two to compare, one again to open"}},
    {Command::side_names, "nN", {SDLK_n}, {"n", "names"}, nullptr, -1,
     {"n: the sides by the factors' numbers, or letters"}},
    {Command::type_bracketing, "bB", {SDLK_b}, {"b", "type"}, nullptr, -1,
     {"b: type a bracketing, such as ((ab)c) or (x(xx)); Enter opens it"}},
    {Command::safe_colours, "kK", {SDLK_k}, {"k", "colours"}, "Colours", 17,
     {"k or Colours: colours for colour-blind eyes, and back"}},
    {Command::full_screen, "", {SDLK_F11}, {"full"}, "Full", 16,
     {"F11 or Full: fill the screen, and back; or resize the window"}},
    {Command::help, "?", {SDLK_QUESTION}, {"help"}, "Help", 11, {"?: this page and back; Escape: quit"}},
    {Command::quit, "", {SDLK_ESCAPE}, {"escape"}, nullptr, -1, {}},
};

// The header declares the table without a size, so other files need this count to walk it.
const int COMMAND_ROWS = static_cast<int>(sizeof COMMANDS / sizeof COMMANDS[0]);

namespace {

// Evaluated at compile time because the count sizes the array of controls. The 18 labels here just
// fill one column; a 19th would make control_box split it in two.
constexpr int control_count() {
    int n = 0;
    for (const CommandRow& row : COMMANDS) n += row.label != nullptr ? 1 : 0;
    return n;
}

constexpr int CONTROL_COUNT = control_count();
static_assert(CONTROL_COUNT <= CONTROL_MOST, "more controls than the panel holds");

// Each place in the column taken by exactly one control.
constexpr bool places_are_a_column() {
    // There are as many places as labelled rows, so a repeated or out-of-range place leaves
    // another one empty and the build fails. laid_out_controls relies on this when it uses the
    // place as an index.
    for (int place = 0; place < CONTROL_COUNT; ++place) {
        int taken = 0;
        for (const CommandRow& row : COMMANDS) taken += row.label != nullptr && row.place == place ? 1 : 0;
        if (taken != 1) return false;
    }
    return true;
}
static_assert(places_are_a_column(), "the controls' places are not 0, 1, ... once each");

// A struct around the array, because a function cannot return a bare array.
struct ControlArray {
    Control controls[CONTROL_COUNT];
};

constexpr ControlArray laid_out_controls() {
    ControlArray a{};
    for (const CommandRow& row : COMMANDS) {
        if (row.label == nullptr) continue;
        // With 18 controls the pitch is 538 / 18 = 29, so place 1 gets a box at y 73, 23 high.
        a.controls[row.place] = {row.label, row.command, control_box(row.place, CONTROL_COUNT)};
    }
    return a;
}

constexpr ControlArray CONTROL_ARRAY = laid_out_controls();

bool typed(const CommandRow& row, int character) {
    // Zero must be ruled out first: strchr would find the string's terminating null, and every row
    // would match.
    return character > 0 && character < 256 && std::strchr(row.characters, character) != nullptr;
}

bool keyed(const CommandRow& row, int sym) {
    for (int key : row.keys) {
        // Unused key slots hold 0, so an unknown key, also 0, must not match them.
        if (key != 0 && key == sym) return true;
    }
    return false;
}

}  // namespace

// Points into the constant array above, so the controls are not copied.
const ControlColumn CONTROLS = {CONTROL_ARRAY.controls, CONTROL_COUNT};

Command command_of_key(int sym, int character) {
    for (const CommandRow& row : COMMANDS) {
        // All rows are tried by character before any by key; in a single pass an earlier row's key
        // could win over a later row's character.
        if (typed(row, character)) return row.command;
    }
    for (const CommandRow& row : COMMANDS) {
        if (keyed(row, sym)) return row.command;
    }
    return Command::none;
}

// `word` need not end in a null, as only `length` characters are read. Comparing lengths first
// keeps "pa" from matching "path". `command` is left as it was when nothing matches.
bool command_of_word(const char* word, int length, Command& command) {
    for (const CommandRow& row : COMMANDS) {
        for (const char* w : row.words) {
            if (w != nullptr && static_cast<int>(std::strlen(w)) == length &&
                std::strncmp(w, word, static_cast<std::size_t>(length)) == 0) {
                command = row.command;
                return true;
            }
        }
    }
    return false;
}

const char* help_line(int k) {
    for (const CommandRow& row : COMMANDS) {
        for (const char* line : row.help) {
            if (line == nullptr) continue;
            if (k == 0) return line;
            --k;
        }
    }
    return nullptr;
}

}  // namespace explorer
