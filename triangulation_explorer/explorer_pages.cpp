/*
 * Turns a State into a page on the Screen. draw_page sets the text size and the palette, lets the
 * row of the state's view draw, and then puts the controls and the line at the foot over the
 * result. A script is parsed into a fixed array and replayed through apply_input on a State of its
 * own, with one page drawn for the start and one after each input. That array and State belong to
 * the file, so only one script can be played at a time.
 */
#include "explorer_pages.h"

#include "display.h"
#include "explorer_drawing.h"
#include "explorer_layout.h"
#include "explorer_views.h"
#include "rasterisers.h"

#include <cstdio>
#include <cstring>

namespace explorer {

namespace {

// The right and bottom edges are the last pixels inside the box, hence the - 1: a box at x = 10
// with w = 5 has its right edge at 14.
void outline(const Box& b) {
    const int r = b.x + b.w - 1, d = b.y + b.h - 1;
    raster::draw_line(b.x, b.y, r, b.y, ink());
    raster::draw_line(r, b.y, r, d, ink());
    raster::draw_line(r, d, b.x, d, ink());
    raster::draw_line(b.x, d, b.x, b.y, ink());
}

bool control_lit(const State& s, Command c) { return view_row(s.view).shown_by == c; }

constexpr const char* TYPED_PROMPT = "Type a bracketing: ";

// The typed line at the foot, its cursor after it; above it, what was wrong
// with the text entered last, that character underlined.
void draw_typed_line(const Sheet& sheet, const State& s, Point at) {
    // The 32 characters past TYPED_MOST hold the 19 of the prompt, the cursor and the terminator.
    // A longer prompt must still fit in them.
    char line[TYPED_MOST + 32];
    std::snprintf(line, sizeof line, "%s%.*s_", TYPED_PROMPT, s.typed_length, s.typed);
    raster::draw_text(at.x, at.y, "%s", line);
    if (s.typed_problem == nullptr) return;
    const int above = at.y - scaled(sheet, 24);
    // typed_wrong_at counts from 1. At 0 the problem belongs to no single character, and the
    // message is shown without an underline.
    if (s.typed_wrong_at > 0) {
        raster::draw_text(at.x, above, "Not a bracketing: %s at character %d", s.typed_problem, s.typed_wrong_at);
        const int prompt = static_cast<int>(std::strlen(TYPED_PROMPT));
        // The line is already drawn, so it can be cut just before the wrong character to measure
        // where the underline starts. With typed_wrong_at = 3 the cut falls at index 19 + 3 - 1 =
        // 21, which leaves the prompt and two typed characters.
        line[prompt + s.typed_wrong_at - 1] = '\0';
        const int from = at.x + raster::text_width(line);
        const char wrong[2] = {s.typed[s.typed_wrong_at - 1], '\0'};
        const int width = raster::text_width(wrong);
        const int y = at.y + scaled(sheet, 22);
        for (int k = 0; k < scaled(sheet, 2); ++k) raster::draw_line(from, y + k, from + width, y + k, ink());
    } else {
        raster::draw_text(at.x, above, "Not a bracketing here: %s", s.typed_problem);
    }
}

void draw_controls(const State& s) {
    const Sheet sheet = sheet_of(s);
    const int inset = scaled(sheet, 2), label_h = scaled(sheet, CONTROL_LABEL_H);
    for (const Control& c : CONTROLS) {
        // Without the column no control is drawn, but the line at the foot below still is.
        if (!sheet.column) break;
        const Box b = control_box(sheet, c);
        outline(b);
        // A lit control has a second outline inside the first: the inset comes off both sides, so
        // the width shrinks by twice the inset.
        if (control_lit(s, c.command)) outline({b.x + inset, b.y + inset, b.w - 2 * inset, b.h - 2 * inset});
        raster::draw_text(b.x + scaled(sheet, 8), b.y + (b.h - label_h) / 2, "%s", c.label);
    }
    const Point hint = hint_at(sheet);
    // The typed line takes the hint's place while it is open; a notice
    // takes it for one page; with a target, its distance does, on every
    // page.
    if (s.typing) {
        draw_typed_line(sheet, s, hint);
    } else if (s.notice == Notice::fewest_factors) {
        raster::draw_text(hint.x, hint.y, "%d factors is the fewest (a triangle)", FEWEST_FACTORS);
    } else if (s.notice == Notice::most_factors) {
        raster::draw_text(hint.x, hint.y, "%d factors is the most here", MOST_FACTORS);
    } else if (!s.has_target) {
        // Where the page shows the controls as its buttons, no keyboard is taken for granted.
        if (sheet.column) raster::draw_text(hint.x, hint.y, "%s", HINT);
    } else if (s.target_distance == 0) {
        // Ranks count from 0 and the page counts bracketings from 1.
        raster::draw_text(hint.x, hint.y, "At the target, bracketing %ld", static_cast<long>(s.target) + 1);
    } else {
        raster::draw_text(hint.x, hint.y, "Target %ld: %d flip%s away", static_cast<long>(s.target) + 1,
                          s.target_distance, s.target_distance == 1 ? "" : "s");
    }
}

}  // namespace

void draw_page(const State& s) {
    raster::use_text_size(text_pixels(sheet_of(s)));
    raster::use_palette(s.safe_colours ? raster::PaletteKind::safe : raster::PaletteKind::standard);
    view_row(s.view).draw(s);
    draw_controls(s);
}

namespace {

// Each check_script overwrites this array, so a shown callback that called it would replace the
// inputs still being played.
Input script_inputs[SCRIPT_MOST_INPUTS];
State script_state;

}  // namespace

int check_script(const char* script, int& bad_word, int width, int height) {
    return parse_script(script, script_inputs, SCRIPT_MOST_INPUTS, bad_word, width, height);
}

void draw_script_pages(const char* script, void (*shown)(int number), const ScriptStart& start) {
    int bad_word = 0;
    // A script with a wrong word gives -1, and the loop below then draws nothing, not even the
    // start page.
    const int count = check_script(script, bad_word, raster::screen->w, raster::screen->h);
    script_state = start_state();
    script_state.safe_colours = start.safe_colours;
    script_state.page_buttons = start.page_buttons;
    script_state.least_text = start.least_text;
    // Drawn for the Screen they are given, as the window's are.
    apply_input(script_state, {Command::resize, false, raster::screen->w, raster::screen->h});
    // Three inputs give four pages, numbered 0 to 3, as input k - 1 is applied just before page k.
    for (int k = 0; k <= count; ++k) {
        if (k > 0) apply_input(script_state, script_inputs[k - 1]);
        raster::clear_page();
        draw_page(script_state);
        shown(k);
        // Tested after shown, so the input that quits still has its page handed over.
        if (script_state.quit) return;
    }
}

}  // namespace explorer
