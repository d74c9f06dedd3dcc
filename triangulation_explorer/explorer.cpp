/*
 * Turns inputs, one at a time, into changes of a State that the caller owns. apply_input is the
 * way in: it deals with a resize, an open text line and the help page first, then sends a click
 * through the layout's hit test and a key straight to command(). The boolean handed back along the
 * way says whether the page must be drawn again. A new bracketing or size also resets the step,
 * the colours and the undo walk, which would not fit it. parse_script makes the same inputs from
 * text.
 */
#include "explorer.h"

#include "explorer_commands.h"
#include "explorer_layout.h"
#include "explorer_views.h"

#include "bracketing_order.h"

#include <cstdlib>
#include <cstring>

namespace explorer {

namespace {

// A length of 0 is what empties the walk; its old entries stay in the array unread.
void begin_walk(State& s) {
    s.walk_length = 0;
    s.on_path = false;
}

// Ranks count within one size, so the rank, the target and the chosen figures cannot outlive a
// change of it. A size out of range or equal to the present one changes nothing.
bool change_size(State& s, int factors) {
    if (factors < FEWEST_FACTORS || factors > MOST_FACTORS || factors == s.factors) return false;
    s.factors = factors;
    s.rank = 0;
    s.step = 0;
    s.page = 0;
    begin_walk(s);
    colour_by_steps(s.colours, factors);
    s.has_target = false;
    s.chosen_count = 0;
    return true;
}

// Enter on the typed line: the bracketing opens at its first step, or the
// line stays with what is wrong with it.
bool open_typed(State& s) {
    // There is always room: type_key stops at TYPED_MOST characters and the array has one more.
    s.typed[s.typed_length] = '\0';
    const bracket::ParsedShape parsed = bracket::parse_shape(s.typed);
    // The line stays open, and true is returned because the message has to be drawn.
    if (!parsed.ok) {
        s.typed_wrong_at = parsed.position;
        s.typed_problem = parsed.problem;
        return true;
    }
    const int factors = parsed.shape.factors;
    if (factors < FEWEST_FACTORS || factors > MOST_FACTORS) {
        // Positions count from 1, so 0 points at no character: the text reads well and only its
        // size is wrong.
        s.typed_wrong_at = 0;
        s.typed_problem = factors < FEWEST_FACTORS ? "it needs 2 factors at least" : "12 factors is the most here";
        return true;
    }
    // Comes before show_bracketing, which works out the full step and the colours from s.factors,
    // and whose rank change_size would set back to 0.
    if (factors != s.factors) change_size(s, factors);
    s.view = View::step;
    show_bracketing(s, bracket::rank_of(parsed.shape));
    // Has to follow show_bracketing, which sets the full step.
    s.step = 0;
    s.typing = false;
    return true;
}

// A key while the line is open; every key is the line's until it closes.
bool type_key(State& s, int character) {
    switch (character) {
        case TYPED_ENTER:
            return open_typed(s);
        case TYPED_CANCEL:
            s.typing = false;
            return true;
        case TYPED_BACK:
            if (s.typed_length == 0) return false;
            --s.typed_length;
            return true;
        default:
            break;
    }
    // Printable Latin-1 only; the font has no glyph for the rest.
    if (character < ' ' || character == 127 || character > 255 || s.typed_length == TYPED_MOST) return false;
    s.typed[s.typed_length++] = static_cast<char>(character);
    s.typed_problem = nullptr;
    return true;
}

// A page beyond either end becomes the nearest one: of 8 pages, 8 becomes 7, and the result is
// false if 7 was shown already. No pages at all must be caught first, or the limit would be -1.
bool turn_page(State& s, int pages, int to) {
    if (pages == 0) return false;
    if (to < 0) to = 0;
    if (to > pages - 1) to = pages - 1;
    if (to == s.page) return false;
    s.page = to;
    return true;
}

bool show_view(State& s, const ViewRow& v) {
    if (s.view == v.view) return false;
    s.view = v.view;
    // Runs with the new view already set, and only when the view really changes.
    if (v.shown != nullptr) v.shown(s);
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
            // Reached by a click; apply_input handles a key on the help page before it gets here.
            if (s.view == View::help) {
                s.view = s.before_help;
            } else {
                s.before_help = s.view;
                s.view = View::help;
            }
            return true;
        case Command::more_factors:
            if (s.factors == MOST_FACTORS) {
                s.notice = Notice::most_factors;
                // The size stays, but the notice is new on the page, so it must be drawn.
                return true;
            }
            return change_size(s, s.factors + 1);
        case Command::fewer_factors:
            if (s.factors == FEWEST_FACTORS) {
                s.notice = Notice::fewest_factors;
                return true;
            }
            return change_size(s, s.factors - 1);
        case Command::full_screen:
            s.full_screen = !s.full_screen;
            return true;
        case Command::type_bracketing:
            s.typing = true;
            s.typed_length = 0;
            s.typed_problem = nullptr;
            if (s.view == View::help) s.view = s.before_help;
            return true;
        case Command::typed_key:
            return false;  // apply_input's, while the line is open
        case Command::safe_colours:
            s.safe_colours = !s.safe_colours;
            return true;
        case Command::side_names:
            s.letters = !s.letters;
            // The setting changes in any view, but only the step view is drawn again for it.
            return s.view == View::step;
        case Command::resize:
            return false;  // apply_input's
        case Command::mark_target:
        case Command::play_path:
        case Command::farthest:
            // Returns before the path is ended below, so what becomes of on_path is left to
            // target_command.
            return target_command(s, c);
        case Command::next_step:
        case Command::previous_step:
            // Steps follow the path only while the step view shows it; in another view they end it
            // like other commands.
            if (s.on_path && s.view == View::step) return path_step(s, c);
            break;
        default:
            break;
    }
    // Any other command leaves the path at the bracketing it shows, which is
    // then drawn as any other.
    const bool left_path = s.on_path;
    s.on_path = false;
    for (int k = 0; k < VIEW_COUNT; ++k) {
        // show_view stands before left_path on purpose: the other way round, a true left_path
        // would skip the call and the view would not change.
        if (VIEWS[k]->shown_by == c) return show_view(s, *VIEWS[k]) || left_path;
    }
    const ViewRow& shown = view_row(s.view);
    return (shown.paging != nullptr && shown.paging(s, c)) || left_path;
}

bool click(State& s, int x, int y) {
    // Controls are tried first, so one of them wins over whatever the view has at the same pixel.
    const Command c = control_at(sheet_of(s), x, y);
    if (c != Command::none) return command(s, c);
    return view_row(s.view).click(s, x, y);
}

}  // namespace

// The rank must be one of the present size. Undo cannot go back past this point, since the walk
// starts anew.
void show_bracketing(State& s, std::int32_t rank) {
    s.rank = rank;
    s.step = full_step(s.factors);
    begin_walk(s);
    colour_by_steps(s.colours, s.factors);
}

// Step keys and page keys do the same here, for views that have pages but no steps.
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

void open_in_step_view(State& s, std::int32_t rank) {
    s.view = View::step;
    show_bracketing(s, rank);
}

State start_state() {
    // Everything starts at zero, which already means no target, no path, no notice and an empty
    // walk; only the rest is set below.
    State s{};
    s.view = View::step;
    s.before_help = View::step;
    s.factors = START_FACTORS;
    s.page_width = START_PAGE_WIDTH;
    s.page_height = START_PAGE_HEIGHT;
    colour_by_steps(s.colours, s.factors);
    return s;
}

bool apply_input(State& state, const Input& input) {
    // Handled before all else, so that a resize neither closes the text line nor clears a notice
    // nor leaves the help page.
    if (!input.click && input.command == Command::resize) {
        if (input.x < 1 || input.y < 1 || input.x > PAGE_MOST_WIDTH || input.y > PAGE_MOST_HEIGHT) return false;
        if (input.x == state.page_width && input.y == state.page_height) return false;
        state.page_width = input.x;
        state.page_height = input.y;
        return true;
    }
    // Clicks, and commands other than the three below, go on to the ordinary handling while the
    // line is open.
    if (state.typing && !input.click) {
        // The script words for Backspace and Escape mean those keys here.
        if (input.command == Command::undo) return type_key(state, TYPED_BACK);
        if (input.command == Command::quit) return type_key(state, TYPED_CANCEL);
        if (input.command == Command::typed_key) return type_key(state, input.x);
    }
    // Taking a notice off the page is a change too, so it is remembered for the result.
    const bool had_notice = state.notice != Notice::none;
    state.notice = Notice::none;
    // A key on the help page only leaves it, to the view it was opened from:
    // what the key would do there happens out of sight otherwise.
    if (!input.click && state.view == View::help && input.command != Command::none &&
        input.command != Command::quit && input.command != Command::full_screen) {
        state.view = state.before_help;
        return true;
    }
    const std::int32_t shown = state.rank;
    const bool had_target = state.has_target;
    const bool changed = (input.click ? click(state, input.x, input.y) : command(state, input.command)) || had_notice;
    // On this way through, the distance is worked out only if the bracketing changed or a target
    // is new. A change of size has dropped the target by now.
    if (state.has_target && (state.rank != shown || !had_target)) update_target_distance(state);
    return changed;
}

// Points into the state's own walk, so a later input may change or drop what it shows.
const Rewrite* last_rewrite(const State& state) {
    return state.walk_length == 0 ? nullptr : &state.walk[state.walk_length - 1].rewrite;
}

namespace {

// The word is not terminated in the script, so it is copied; one of 32 characters or more is
// refused. In "12,34" the first strtol must stop at the comma and the second at the end, so "12,"
// and "12,34x" both fail.
bool read_click(const char* word, int length, int width, int height, Input& input) {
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
    // On a page of 800 x 600 the last point is 799,599. Numbers too big for a long come back as
    // its limits and fail here as well.
    if (x < 0 || x >= width || y < 0 || y >= height) return false;
    input = {Command::none, true, static_cast<int>(x), static_cast<int>(y)};
    return true;
}

}  // namespace

int parse_script(const char* script, Input* inputs, int capacity, int& bad_word, int width, int height) {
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
        bool known = command_of_word(start, length, input.command);
        if (!known) known = read_click(start, length, width, height, input);
        // A word that is fine but finds the array full is reported like an unknown one. Inputs
        // stored before it stay in the array.
        if (!known || count == capacity) {
            bad_word = word;
            return -1;
        }
        inputs[count++] = input;
        if (input.command != Command::type_bracketing) continue;
        // The next word is what is typed, a key a character, then Enter.
        while (*p == ' ' || *p == '\t' || *p == '\n') ++p;
        // With nothing after it, the command leaves the line open and no Enter is added.
        if (*p == '\0') return count;
        ++word;
        for (; *p != '\0' && *p != ' ' && *p != '\t' && *p != '\n'; ++p) {
            if (count == capacity) {
                bad_word = word;
                return -1;
            }
            // These characters are not looked up as commands: "type abc" gives five inputs, the
            // command, three keys and Enter. The cast keeps bytes above 127 positive, as type_key
            // expects.
            inputs[count++] = {Command::typed_key, false, static_cast<unsigned char>(*p), 0};
        }
        // Enter needs a place of its own, so a word whose characters just fill the array still
        // fails.
        if (count == capacity) {
            bad_word = word;
            return -1;
        }
        inputs[count++] = {Command::typed_key, false, TYPED_ENTER, 0};
    }
}

}  // namespace explorer
