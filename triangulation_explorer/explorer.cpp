/*
 * Turns commands and clicks into changes of a State, the one value that holds the view, the size,
 * the current bracketing and the walk of flips. apply_input sends a click to a control or to the
 * figure under it, and a command first to the handling common to all views and then to that of the
 * current view. The result tells whether the input was acted on. Bracketings are named by rank,
 * and a flip goes from rank to triangulation and back to a rank, recording which part of the text
 * was rewritten. parse_script produces the same inputs from words.
 */
#include "explorer.h"

#include "explorer_layout.h"
#include "flip_graph.h"
#include "flips.h"
#include "symmetry_classes.h"

#include <cstdlib>
#include <cstring>

namespace explorer {

namespace {

// Steps run from 0 to factors - 1, so 5 factors have steps 0 to 4, and the last shows the
// bracketing complete.
int full_step(int factors) { return factors - 1; }

// Resetting the length is enough, because entries at or beyond walk_length are not read.
void begin_walk(State& s) { s.walk_length = 0; }

// Jumps to a bracketing with all its steps done. The walk is dropped, as its entries lead back
// from a bracketing that is no longer shown.
void show_bracketing(State& s, std::int32_t rank) {
    s.rank = rank;
    s.step = full_step(s.factors);
    begin_walk(s);
}

// Rank, step, page and walk mean something only for one number of factors, so all of them start
// over. A refused size leaves the state untouched.
bool change_size(State& s, int factors) {
    if (factors < FEWEST_FACTORS || factors > MOST_FACTORS || factors == s.factors) return false;
    s.factors = factors;
    s.rank = 0;
    s.step = 0;
    s.page = 0;
    begin_walk(s);
    return true;
}

// Clamps to the existing pages and reports whether the page moved: on page 2 of 3, asking for page
// 3 is clamped back to 2 and gives false. No pages must be ruled out first, or the clamp would
// give -1.
bool turn_page(State& s, int pages, int to) {
    if (pages == 0) return false;
    if (to < 0) to = 0;
    if (to > pages - 1) to = pages - 1;
    if (to == s.page) return false;
    s.page = to;
    return true;
}

// Moves through steps and bracketings as one long sequence. With 4 factors, next_step at rank 0,
// step 3 goes to rank 1, step 0, and previous_step from there goes back to rank 0, step 3.
bool step_command(State& s, Command c) {
    const std::int32_t last = bracket::bracketing_count(s.factors) - 1;
    switch (c) {
        case Command::next_step:
            if (s.step < full_step(s.factors)) {
                ++s.step;
                return true;
            }
            if (s.rank == last) return false;
            show_bracketing(s, s.rank + 1);
            // Overrides the full step that show_bracketing has just set, so the next bracketing is
            // built up from its start.
            s.step = 0;
            return true;
        case Command::previous_step:
            if (s.step > 0) {
                --s.step;
                return true;
            }
            if (s.rank == 0) return false;
            show_bracketing(s, s.rank - 1);
            return true;
        case Command::next_page:
            if (s.rank == last) return false;
            show_bracketing(s, s.rank + 1);
            return true;
        case Command::previous_page:
            if (s.rank == 0) return false;
            show_bracketing(s, s.rank - 1);
            return true;
        case Command::first:
        case Command::last: {
            const std::int32_t to = c == Command::first ? 0 : last;
            // Nothing would change only if the rank, the step and the empty walk all match
            // already. At rank 0 with a step unfinished or a walk under way, first still has work
            // to do.
            if (s.rank == to && s.step == full_step(s.factors) && s.walk_length == 0) return false;
            show_bracketing(s, to);
            return true;
        }
        case Command::undo:
            if (s.walk_length == 0) return false;
            // The length goes down first, so it then indexes the entry being undone. The step
            // comes back as well as the rank, because a flip always jumps to the full step.
            --s.walk_length;
            s.rank = s.walk[s.walk_length].from_rank;
            s.step = s.walk[s.walk_length].from_step;
            return true;
        default:
            return false;
    }
}

bool paged_command(State& s, Command c, int pages) {
    switch (c) {
        case Command::next_step:
        case Command::next_page:
            return turn_page(s, pages, s.page + 1);
        case Command::previous_step:
        case Command::previous_page:
            return turn_page(s, pages, s.page - 1);
        case Command::first:
            return turn_page(s, pages, 0);
        case Command::last:
            return turn_page(s, pages, pages - 1);
        default:
            return false;
    }
}

// Opens the atlas on the page that holds the current bracketing: with 12 cells a page, rank 30 is
// on page 2, counted from 0. The classes start from their first page, as a rank says nothing
// direct about a class index.
bool show_view(State& s, View v) {
    if (s.view == v) return false;
    s.view = v;
    if (v == View::atlas && atlas_offered(s.factors)) s.page = s.rank / per_page(atlas_grid(s.factors));
    if (v == View::classes) s.page = 0;
    return true;
}

// Size, view, help and quit commands work in every view. What is left depends on the view, and the
// lattice and help views ignore it.
bool command(State& s, Command c) {
    switch (c) {
        case Command::none:
            return false;
        case Command::quit:
            s.quit = true;
            return true;
        case Command::help:
            if (s.view == View::help) {
                s.view = s.before_help;
            } else {
                // Stored only on the way in, so that help is never remembered as the view to
                // return to.
                s.before_help = s.view;
                s.view = View::help;
            }
            return true;
        case Command::more_factors:
            return change_size(s, s.factors + 1);
        case Command::fewer_factors:
            return change_size(s, s.factors - 1);
        case Command::show_step:
            return show_view(s, View::step);
        case Command::show_atlas:
            return show_view(s, View::atlas);
        case Command::show_lattice:
            return show_view(s, View::lattice);
        case Command::show_classes:
            return show_view(s, View::classes);
        default:
            break;
    }
    switch (s.view) {
        case View::step:
            return step_command(s, c);
        case View::atlas:
            // Zero pages makes turn_page refuse every move when the atlas is too long to be
            // offered.
            return paged_command(s, c, atlas_offered(s.factors) ? atlas_pages(s.factors) : 0);
        case View::classes:
            return paged_command(s, c, class_pages(s.factors));
        default:
            return false;
    }
}

void open_in_step_view(State& s, std::int32_t rank) {
    s.view = View::step;
    show_bracketing(s, rank);
}

// Works on local values until both the hit test and the flip have succeeded, so a click that
// misses a diagonal changes nothing.
bool flip_at(State& s, int x, int y) {
    bracket::Chord d{};
    if (!diagonal_at(s.factors, s.rank, x, y, d)) return false;
    WalkStep step{};
    std::int32_t flipped = 0;
    if (!flip_rewrite(s.factors, s.rank, d, flipped, step.rewrite)) return false;
    step.from_rank = s.rank;
    step.from_step = s.step;
    if (s.walk_length == WALK_CAPACITY) {
        // A full walk gives up its oldest entry to make room, so undo reaches back at most
        // WALK_CAPACITY flips. The ranges overlap, which is why this is memmove.
        std::memmove(&s.walk[0], &s.walk[1], sizeof s.walk[0] * (WALK_CAPACITY - 1));
        --s.walk_length;
    }
    s.walk[s.walk_length++] = step;
    // Set directly rather than through show_bracketing, which would throw away the walk just
    // extended.
    s.rank = flipped;
    s.step = full_step(s.factors);
    return true;
}

// Controls come before the figure, so a click on one never reaches the view beneath. In the help
// view a click anywhere else closes it.
bool click(State& s, int x, int y) {
    const Command c = control_at(x, y);
    if (c != Command::none) return command(s, c);
    switch (s.view) {
        case View::step:
            return flip_at(s, x, y);
        case View::atlas: {
            if (!atlas_offered(s.factors)) return false;
            const Grid g = atlas_grid(s.factors);
            const int slot = cell_at(g, x, y);
            // On page 2 with 12 cells a page, slot 5 is rank 29. A negative slot means no cell was
            // hit, and the count is checked because the last page may be partly empty.
            const std::int32_t rank = s.page * per_page(g) + slot;
            if (slot < 0 || rank >= bracket::bracketing_count(s.factors)) return false;
            open_in_step_view(s, rank);
            return true;
        }
        case View::lattice: {
            // The size is checked before the hit test, since the lattice exists only for this
            // range of factors. The figure's index is itself the rank.
            if (s.factors < LATTICE_FEWEST || s.factors > LATTICE_MOST) return false;
            const int g = lattice_figure_at(s.factors, x, y);
            if (g < 0) return false;
            open_in_step_view(s, g);
            return true;
        }
        case View::classes: {
            if (class_pages(s.factors) == 0) return false;
            const Grid g = classes_grid();
            const int slot = cell_at(g, x, y);
            const int c_index = s.page * per_page(g) + slot;
            const ClassList& list = classes_of(s.factors);
            if (slot < 0 || c_index >= list.count) return false;
            // A cell here is numbered by class, not by rank, so the list supplies the rank of the
            // bracketing that stands for the class.
            open_in_step_view(s, list.representative[c_index]);
            return true;
        }
        case View::help:
            s.view = s.before_help;
            return true;
    }
    return false;
}

// Position just after the operand of `text` that starts at `at`.
int operand_end(const char* text, int at) { return bracket::detail::operand_end(text, at); }

// Measures the parts of a ((A B) C) group whose first bracket is at `at`; ends are exclusive. For
// "((ab)c)" at 0, A is 2 to 3, B is 3 to 4, C is 5 to 6 and the group ends at 7. The + 1 before C
// steps over the inner closing bracket.
void fill_spans(const char* lower, int at, Rewrite& r) {
    r.group_start = at;
    r.a_start = at + 2;
    r.a_end = operand_end(lower, r.a_start);
    r.b_start = r.a_end;
    r.b_end = operand_end(lower, r.b_start);
    r.c_start = r.b_end + 1;
    r.c_end = operand_end(lower, r.c_start);
    r.group_end = r.c_end + 1;
}

// The group of `text` whose rotation removes `removed`, or -1.
int rotated_group(const char* text, int factors, bracket::Chord removed) {
    const int length = bracket::text_length(factors);
    for (int at = 0; at + 1 < length; ++at) {
        // Only a double opening bracket can begin such a group, so other positions are passed over
        // before the rotation is tried.
        if (text[at] != '(' || text[at + 1] != '(') continue;
        const bracket::Rotation r = bracket::rotate_group(text, factors - 1, at);
        if (r.applies && r.removed == removed) return at;
    }
    return -1;
}

}  // namespace

State start_state() {
    // The braces zero the rest: rank, step, page and walk length all start at 0.
    State s{};
    s.view = View::step;
    s.before_help = View::step;
    s.factors = START_FACTORS;
    return s;
}

bool apply_input(State& state, const Input& input) {
    if (input.click) return click(state, input.x, input.y);
    return command(state, input.command);
}

// Points into the state's own walk, so it is good only while that state lives and its walk is
// unchanged. After an undo it gives the flip before.
const Rewrite* last_rewrite(const State& state) {
    return state.walk_length == 0 ? nullptr : &state.walk[state.walk_length - 1].rewrite;
}

// Rounds up, so a partly filled page counts: 14 bracketings at 12 a page need (14 + 11) / 12 = 2
// pages.
int atlas_pages(int factors) {
    const int each = per_page(atlas_grid(factors));
    return static_cast<int>((bracket::bracketing_count(factors) + each - 1) / each);
}

bool atlas_offered(int factors) { return atlas_pages(factors) <= ATLAS_MOST_PAGES; }

int class_pages(int factors) {
    // Returns before classes_of is called, which would go through every bracketing of the size.
    // Callers take 0 as classes not being offered.
    if (factors > CLASSES_MOST) return 0;
    const int each = per_page(classes_grid());
    return (classes_of(factors).count + each - 1) / each;
}

// Does the flip on the triangulation and then finds the matching bracket move in the text. Use the
// outputs only when it returns true, because flipped_rank is already written when the later search
// can still fail.
bool flip_rewrite(int factors, std::int32_t rank, bracket::Chord d, std::int32_t& flipped_rank, Rewrite& rewrite) {
    const bracket::Shape before = bracket::unrank(factors, rank);
    const bracket::Flip flip = bracket::flip_diagonal(bracket::triangulation_of(before), d);
    if (!flip.applies) return false;
    const bracket::Shape after = bracket::shape_of(flip.result);
    flipped_rank = bracket::rank_of(after);

    char before_text[bracket::MAX_TEXT + 1], after_text[bracket::MAX_TEXT + 1];
    bracket::spell(before, before_text);
    bracket::spell(after, after_text);
    rewrite = Rewrite{};
    rewrite.removed = d;
    rewrite.added = flip.added;
    // Either the text before has ((A B) C) whose rotation trades d, or the
    // text after has it, and rotating that one would trade the new diagonal
    // back for d.
    int at = rotated_group(before_text, factors, d);
    // `forward` also tells which text the spans index: the one before the flip when true, the one
    // after it when false. Reading them against the other text would mark the wrong characters.
    if (at >= 0) {
        rewrite.forward = true;
        fill_spans(before_text, at, rewrite);
        return true;
    }
    at = rotated_group(after_text, factors, flip.added);
    if (at < 0) return false;
    rewrite.forward = false;
    fill_spans(after_text, at, rewrite);
    return true;
}

// Keeps the list of one size at a time. Asking for another size overwrites it, and any reference
// handed out earlier then shows the new contents.
const ClassList& classes_of(int factors) {
    static ClassList list{};
    if (list.factors == factors) return list;
    list.factors = factors;
    list.count = 0;
    bracket::Shape shape = bracket::first_shape(factors);
    std::int32_t rank = 0;
    do {
        // `rank` simply counts the shapes in next_shape order, which must agree with the order
        // unrank uses, since a click on a class opens the stored rank.
        const bracket::ClassMembership m = bracket::class_of(shape, bracket::Symmetries::rotation_and_reflection);
        // Classes beyond the capacity are left out, and the walk through the shapes still runs to
        // its end.
        if (m.representative && list.count < CLASS_CAPACITY) {
            list.representative[list.count] = rank;
            list.size[list.count] = m.size;
            ++list.count;
        }
        ++rank;
    } while (bracket::next_shape(shape));
    return list;
}

namespace {

struct KeyName {
    const char* name;
    Command command;
};

// Script words, matched whole and in lower case. Several words may share a command, as right, down
// and space do.
constexpr KeyName KEY_NAMES[] = {
    {"right", Command::next_step},       {"down", Command::next_step},       {"space", Command::next_step},
    {"left", Command::previous_step},    {"up", Command::previous_step},     {"pagedown", Command::next_page},
    {"pageup", Command::previous_page},  {"home", Command::first},           {"end", Command::last},
    {"plus", Command::more_factors},     {"minus", Command::fewer_factors},  {"s", Command::show_step},
    {"a", Command::show_atlas},          {"l", Command::show_lattice},       {"c", Command::show_classes},
    {"backspace", Command::undo},        {"help", Command::help},            {"escape", Command::quit},
};

// Reads "x,y" such as "400,300". The word is copied because strtol needs a terminator and the word
// ends inside a longer script; at most 31 characters fit. `input` is written only on success.
bool read_click(const char* word, int length, Input& input) {
    char text[32];
    if (length >= static_cast<int>(sizeof text)) return false;
    std::memcpy(text, word, static_cast<std::size_t>(length));
    text[length] = '\0';
    char* end = nullptr;
    const long x = std::strtol(text, &end, 10);
    // An unmoved end pointer means no digits were read, so ",5" fails here, and "4," fails at the
    // same test for y.
    if (end == text || *end != ',') return false;
    const char* y_text = end + 1;
    const long y = std::strtol(y_text, &end, 10);
    if (end == y_text || *end != '\0') return false;
    // Accepts x from 0 to 799 and y from 0 to 599. A number too big for long comes back as its
    // limit and is refused here too.
    if (x < 0 || x >= 800 || y < 0 || y >= 600) return false;
    input = {Command::none, true, static_cast<int>(x), static_cast<int>(y)};
    return true;
}

}  // namespace

// Returns the number of inputs, or -1 with bad_word counted from 1: "right 400,300 foo" gives 3.
// Inputs before the bad word have been written by then, and bad_word is left alone on success.
int parse_script(const char* script, Input* inputs, int capacity, int& bad_word) {
    int count = 0, word = 0;
    const char* p = script;
    for (;;) {
        while (*p == ' ' || *p == '\t' || *p == '\n') ++p;
        if (*p == '\0') return count;
        const char* start = p;
        while (*p != '\0' && *p != ' ' && *p != '\t' && *p != '\n') ++p;
        const int length = static_cast<int>(p - start);
        ++word;
        Input input{Command::none, false, 0, 0};
        bool known = false;
        for (const KeyName& k : KEY_NAMES) {
            // The lengths must match as well, or the word "s" would also match the start of
            // "space".
            if (static_cast<int>(std::strlen(k.name)) == length && std::strncmp(k.name, start, static_cast<std::size_t>(length)) == 0) {
                input.command = k.command;
                known = true;
            }
        }
        if (!known) known = read_click(start, length, input);
        // Capacity matters only when another word turns up, so a script of exactly `capacity`
        // words is accepted; the first word too many is reported as the bad one.
        if (!known || count == capacity) {
            bad_word = word;
            return -1;
        }
        inputs[count++] = input;
    }
}

}  // namespace explorer
