#include "explorer.h"

#include "bracket_core.h"
#include "explorer_layout.h"

#include <cstdlib>
#include <cstring>

namespace explorer {

namespace {

int full_step(int factors) { return factors - 1; }

void begin_walk(State& s) { s.walk_length = 0; }

void show_bracketing(State& s, std::int32_t rank) {
    s.rank = rank;
    s.step = full_step(s.factors);
    begin_walk(s);
}

bool change_size(State& s, int factors) {
    if (factors < FEWEST_FACTORS || factors > MOST_FACTORS || factors == s.factors) return false;
    s.factors = factors;
    s.rank = 0;
    s.step = 0;
    s.page = 0;
    begin_walk(s);
    return true;
}

bool turn_page(State& s, int pages, int to) {
    if (pages == 0) return false;
    if (to < 0) to = 0;
    if (to > pages - 1) to = pages - 1;
    if (to == s.page) return false;
    s.page = to;
    return true;
}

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
            if (s.rank == to && s.step == full_step(s.factors) && s.walk_length == 0) return false;
            show_bracketing(s, to);
            return true;
        }
        case Command::undo:
            if (s.walk_length == 0) return false;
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

bool show_view(State& s, View v) {
    if (s.view == v) return false;
    s.view = v;
    if (v == View::atlas && atlas_offered(s.factors)) s.page = s.rank / per_page(atlas_grid(s.factors));
    if (v == View::classes) s.page = 0;
    return true;
}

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

bool flip_at(State& s, int x, int y) {
    bracket::Chord d{};
    if (!diagonal_at(s.factors, s.rank, x, y, d)) return false;
    WalkStep step{};
    std::int32_t flipped = 0;
    if (!flip_rewrite(s.factors, s.rank, d, flipped, step.rewrite)) return false;
    step.from_rank = s.rank;
    step.from_step = s.step;
    if (s.walk_length == WALK_CAPACITY) {
        std::memmove(&s.walk[0], &s.walk[1], sizeof s.walk[0] * (WALK_CAPACITY - 1));
        --s.walk_length;
    }
    s.walk[s.walk_length++] = step;
    s.rank = flipped;
    s.step = full_step(s.factors);
    return true;
}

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
            const std::int32_t rank = s.page * per_page(g) + slot;
            if (slot < 0 || rank >= bracket::bracketing_count(s.factors)) return false;
            open_in_step_view(s, rank);
            return true;
        }
        case View::lattice: {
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
            open_in_step_view(s, list.representative[c_index]);
            return true;
        }
        case View::help:
            s.view = s.before_help;
            return true;
    }
    return false;
}

// The rewrite's spans from the rotation of the lower text's group: A, B and
// C follow one another inside "((A B) C)", B closing the inner group.
void fill_spans(const bracket::ShapeRotation& rotation, Rewrite& r) {
    r.group_start = rotation.text_at;
    r.a_start = rotation.text_at + 2;
    r.a_end = r.a_start + bracket::text_length(rotation.a);
    r.b_start = r.a_end;
    r.b_end = r.b_start + bracket::text_length(rotation.b);
    r.c_start = r.b_end + 1;
    r.c_end = r.c_start + bracket::text_length(rotation.c);
    r.group_end = r.c_end + 1;
}

// The rotation of `shape` that removes `removed`, if it has one.
bool rotation_removing(const bracket::Shape& shape, bracket::Chord removed, bracket::ShapeRotation& found) {
    bracket::ShapeRotation rotations[bracket::MAX_FACTORS];
    const int count = bracket::rotations_of(shape, rotations);
    for (int k = 0; k < count; ++k) {
        if (rotations[k].removed == removed) {
            found = rotations[k];
            return true;
        }
    }
    return false;
}

}  // namespace

State start_state() {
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

const Rewrite* last_rewrite(const State& state) {
    return state.walk_length == 0 ? nullptr : &state.walk[state.walk_length - 1].rewrite;
}

int atlas_pages(int factors) {
    const int each = per_page(atlas_grid(factors));
    return static_cast<int>((bracket::bracketing_count(factors) + each - 1) / each);
}

bool atlas_offered(int factors) { return atlas_pages(factors) <= ATLAS_MOST_PAGES; }

int class_pages(int factors) {
    if (factors > CLASSES_MOST) return 0;
    const int each = per_page(classes_grid());
    return (classes_of(factors).count + each - 1) / each;
}

bool flip_rewrite(int factors, std::int32_t rank, bracket::Chord d, std::int32_t& flipped_rank, Rewrite& rewrite) {
    const bracket::Shape before = bracket::unrank(factors, rank);
    const bracket::Flip flip = bracket::flip_diagonal(bracket::triangulation_of(before), d);
    if (!flip.applies) return false;
    const bracket::Shape after = bracket::shape_of(flip.result);
    flipped_rank = bracket::rank_of(after);

    rewrite = Rewrite{};
    rewrite.removed = d;
    rewrite.added = flip.added;
    // Either the bracketing before has ((A B) C) whose rotation trades d, or
    // the one after has it, and rotating that one would trade the new
    // diagonal back for d.
    bracket::ShapeRotation rotation{};
    if (rotation_removing(before, d, rotation)) {
        rewrite.forward = true;
        fill_spans(rotation, rewrite);
        return true;
    }
    if (!rotation_removing(after, flip.added, rotation)) return false;
    rewrite.forward = false;
    fill_spans(rotation, rewrite);
    return true;
}

const ClassList& classes_of(int factors) {
    static ClassList list{};
    if (list.factors == factors && list.count > 0) return list;
    bracket::sort_into_classes(factors, bracket::Symmetries::rotation_and_reflection, list);
    return list;
}

namespace {

struct KeyName {
    const char* name;
    Command command;
};

constexpr KeyName KEY_NAMES[] = {
    {"right", Command::next_step},       {"down", Command::next_step},       {"space", Command::next_step},
    {"left", Command::previous_step},    {"up", Command::previous_step},     {"pagedown", Command::next_page},
    {"pageup", Command::previous_page},  {"home", Command::first},           {"end", Command::last},
    {"plus", Command::more_factors},     {"minus", Command::fewer_factors},  {"s", Command::show_step},
    {"a", Command::show_atlas},          {"l", Command::show_lattice},       {"c", Command::show_classes},
    {"backspace", Command::undo},        {"help", Command::help},            {"escape", Command::quit},
};

bool read_click(const char* word, int length, Input& input) {
    char text[32];
    if (length >= static_cast<int>(sizeof text)) return false;
    std::memcpy(text, word, static_cast<std::size_t>(length));
    text[length] = '\0';
    char* end = nullptr;
    const long x = std::strtol(text, &end, 10);
    if (end == text || *end != ',') return false;
    const char* y_text = end + 1;
    const long y = std::strtol(y_text, &end, 10);
    if (end == y_text || *end != '\0') return false;
    if (x < 0 || x >= 800 || y < 0 || y >= 600) return false;
    input = {Command::none, true, static_cast<int>(x), static_cast<int>(y)};
    return true;
}

}  // namespace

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
            if (static_cast<int>(std::strlen(k.name)) == length && std::strncmp(k.name, start, static_cast<std::size_t>(length)) == 0) {
                input.command = k.command;
                known = true;
            }
        }
        if (!known) known = read_click(start, length, input);
        if (!known || count == capacity) {
            bad_word = word;
            return -1;
        }
        inputs[count++] = input;
    }
}

}  // namespace explorer
