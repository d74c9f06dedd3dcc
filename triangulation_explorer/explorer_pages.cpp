#include "explorer_pages.h"

#include "bracket_core.h"
#include "display.h"
#include "explorer_layout.h"
#include "figure.h"
#include "rasterisers.h"

#include <cstdio>

namespace explorer {

namespace {

constexpr int TITLE_X = 10, TITLE_Y = 6;
constexpr int LABEL_X = 10, TEXT_X = 92, PITCH = 18;
constexpr int BRACKETS_Y = 32, OPERANDS_Y = 58, BEFORE_Y = 84;
constexpr int TWO_DIGIT_SHIFT = 4;
constexpr int MARK_DY = 22;  // the line under a marked group, below its text's top
constexpr int NOTE_X = 330, NOTE_Y = 120, NOTE_STEP = 24;
constexpr int ROW_Y = 358, ROW_STEP = 19, SWATCH_X = 16, SWATCH_DY = 12, SWATCH_RADIUS = 6;
constexpr int ROW_TRIANGLE_X = 30, ROW_TOKENS_X = 120;
constexpr int FIGURE_MARKER = 1;  // as the atlas and flip_lattice mark the vertices

std::uint32_t ink() { return raster::palette.colours[0]; }

void outline(const Box& b) {
    const int r = b.x + b.w - 1, d = b.y + b.h - 1;
    raster::draw_line(b.x, b.y, r, b.y, ink());
    raster::draw_line(r, b.y, r, d, ink());
    raster::draw_line(r, d, b.x, d, ink());
    raster::draw_line(b.x, d, b.x, b.y, ink());
}

// A dot of the colour in an ink ring: discs, which the vector export
// records as the window draws them.
void swatch(int cx, int cy, std::uint32_t colour) {
    raster::draw_disc(cx, cy, SWATCH_RADIUS + 1, ink());
    raster::draw_disc(cx, cy, SWATCH_RADIUS, colour);
}

bool control_lit(const State& s, Command c) {
    switch (c) {
        case Command::show_step: return s.view == View::step;
        case Command::show_atlas: return s.view == View::atlas;
        case Command::show_lattice: return s.view == View::lattice;
        case Command::show_classes: return s.view == View::classes;
        case Command::help: return s.view == View::help;
        default: return false;
    }
}

void draw_controls(const State& s) {
    for (const Control& c : CONTROLS) {
        outline(c.box);
        if (control_lit(s, c.command)) outline({c.box.x + 2, c.box.y + 2, c.box.w - 4, c.box.h - 4});
        raster::draw_text(c.box.x + 8, c.box.y + 4, "%s", c.label);
    }
    raster::draw_text(HINT_X, HINT_Y, "%s", HINT);
}

// The triangulated polygon of one bracketing, its triangles filled in
// reduction order: the figures of the atlas, the lattice and the classes.
void draw_figure(int factors, std::int32_t rank, Point centre, int radius) {
    figure::draw_bracketing(bracket::unrank(factors, rank), {centre.x, centre.y, radius}, {FIGURE_MARKER, false});
}

void draw_spaced_text(int y, const char* text, int length) {
    for (int i = 0; i < length; ++i) raster::draw_text(TEXT_X + PITCH * i, y, "%c", text[i]);
}

void mark_group(int y, int start, int end) {
    const int x0 = TEXT_X + PITCH * start, x1 = TEXT_X + PITCH * end - 6;
    raster::draw_line(x0, y + MARK_DY, x1, y + MARK_DY, ink());
    raster::draw_line(x0, y + MARK_DY + 1, x1, y + MARK_DY + 1, ink());
}

void copy_span(const char* text, int from, int to, char* out) {
    int n = 0;
    for (int i = from; i < to && n < 40; ++i) out[n++] = text[i];
    out[n] = '\0';
}

void draw_rewrite(const State& s, const Rewrite& r, const char* now) {
    char before[bracket::MAX_TEXT + 1];
    bracket::spell(bracket::unrank(s.factors, s.walk[s.walk_length - 1].from_rank), before);
    const int length = bracket::text_length(s.factors);
    raster::draw_text(LABEL_X, BEFORE_Y, "%s", "before");
    draw_spaced_text(BEFORE_Y, before, length);
    mark_group(BRACKETS_Y, r.group_start, r.group_end);
    mark_group(BEFORE_Y, r.group_start, r.group_end);

    const char* lower = r.forward ? before : now;
    char a[48], b[48], c[48];
    copy_span(lower, r.a_start, r.a_end, a);
    copy_span(lower, r.b_start, r.b_end, b);
    copy_span(lower, r.c_start, r.c_end, c);
    int y = NOTE_Y;
    raster::draw_text(NOTE_X, y, "Flip: diagonal (%d %d) became (%d %d)", r.removed.low, r.removed.high, r.added.low,
                      r.added.high);
    y += NOTE_STEP;
    raster::draw_text(NOTE_X, y, "%s", r.forward ? "((A B) C) -> (A (B C))" : "(A (B C)) -> ((A B) C)");
    y += NOTE_STEP;
    raster::draw_text(NOTE_X, y, "A = %s", a);
    y += NOTE_STEP;
    raster::draw_text(NOTE_X, y, "B = %s", b);
    y += NOTE_STEP;
    raster::draw_text(NOTE_X, y, "C = %s", c);
    y += NOTE_STEP;
    raster::draw_text(NOTE_X, y, "Backspace undoes it (%d to undo)", s.walk_length);
}

void draw_step_view(const State& s) {
    const int factors = s.factors;
    const int vertex_count = factors + 1;
    const bracket::Shape shape = bracket::unrank(factors, s.rank);
    char text[bracket::MAX_TEXT + 1];
    const int length = bracket::spell(shape, text);
    raster::draw_text(TITLE_X, TITLE_Y, "%d factors: bracketing %ld of %ld, step %d of %d", factors,
                      static_cast<long>(s.rank) + 1, static_cast<long>(bracket::bracketing_count(factors)), s.step,
                      factors - 1);

    raster::draw_text(LABEL_X, BRACKETS_Y, "%s", "brackets");
    draw_spaced_text(BRACKETS_Y, text, length);
    raster::draw_text(LABEL_X, OPERANDS_Y, "%s", "operands");
    int factor = 0;
    for (int i = 0; i < length; ++i) {
        if (text[i] == 'x') {
            ++factor;
            // Two digits are wider than the pitch: centred a little to the
            // left, clear of the bracket after them.
            const int dx = factor >= 10 ? -TWO_DIGIT_SHIFT : 0;
            raster::draw_text(TEXT_X + PITCH * i + dx, OPERANDS_Y, "%d", factor);
        } else {
            raster::draw_text(TEXT_X + PITCH * i, OPERANDS_Y, "%c", text[i]);
        }
    }

    // The polygon: every side and diagonal first, so that a diagonal can be
    // clicked before its triangles are filled; the triangles of the steps so
    // far on top, the vertex markers and numbers last.
    const figure::PolygonLayout polygon = step_layout(factors);
    const int* vx = polygon.corners.x;
    const int* vy = polygon.corners.y;
    const bracket::Triangulation t = bracket::triangulation_of(shape);
    const Rewrite* r = last_rewrite(s);
    for (int a = 0; a < vertex_count; ++a) {
        const int b = (a + 1) % vertex_count;
        raster::draw_line(vx[a], vy[a], vx[b], vy[b], ink());
        for (int c = a + 2; c < vertex_count; ++c) {
            if (!bracket::has_diagonal(t, {a, c})) continue;
            raster::draw_line(vx[a], vy[a], vx[c], vy[c], ink());
            if (r != nullptr && r->added == bracket::Chord{a, c}) {
                // The diagonal the last flip put in, three pixels wide.
                for (int o = -1; o <= 1; o += 2) {
                    raster::draw_line(vx[a] + o, vy[a], vx[c] + o, vy[c], ink());
                    raster::draw_line(vx[a], vy[a] + o, vx[c], vy[c] + o, ink());
                }
            }
        }
    }
    bracket::TokenList list = bracket::tokenize(shape);
    int row = 0;
    char tokens[4 * bracket::MAX_TEXT + 1];
    bracket::reduce_all(
        list,
        [&](const bracket::Triangle& tri) {
            if (row >= s.step) return;
            figure::paint_triangle(polygon, tri, row);
            const int y = ROW_Y + ROW_STEP * row;
            swatch(SWATCH_X, y + SWATCH_DY, raster::palette.colours[figure::colour_slot(row)]);
            raster::draw_text(ROW_TRIANGLE_X, y, "(%d %d %d)", tri.first, tri.second, tri.third);
        },
        [&](const bracket::TokenList& reduced) {
            if (row >= s.step) return;
            write_tokens(reduced, tokens);
            raster::draw_text(ROW_TOKENS_X, ROW_Y + ROW_STEP * row, "%s", tokens);
            ++row;
        });
    figure::mark_vertices(polygon, STEP_STYLE);

    if (r != nullptr) {
        draw_rewrite(s, *r, text);
    } else {
        raster::draw_text(NOTE_X, NOTE_Y, "%s", "Click a diagonal to flip it.");
        raster::draw_text(NOTE_X, NOTE_Y + NOTE_STEP, "%s", "Right or Space plays the next step.");
    }
    if (factors - 1 > raster::COLOUR_SLOTS - 1) {
        raster::draw_text(NOTE_X, NOTE_Y + 7 * NOTE_STEP, "%s", "The six colours repeat from the");
        raster::draw_text(NOTE_X, NOTE_Y + 8 * NOTE_STEP, "%s", "seventh triangle on.");
    }
}

void draw_atlas_view(const State& s) {
    const std::int32_t count = bracket::bracketing_count(s.factors);
    if (!atlas_offered(s.factors)) {
        raster::draw_text(TITLE_X, TITLE_Y, "%d factors: %ld triangulations", s.factors, static_cast<long>(count));
        raster::draw_text(TITLE_X, 60, "The atlas would take %d pages, more than %d.", atlas_pages(s.factors),
                          ATLAS_MOST_PAGES);
        raster::draw_text(TITLE_X, 90, "The classes (c) show one figure per class up to %d", CLASSES_MOST);
        raster::draw_text(TITLE_X, 114, "%s", "factors: press - for fewer factors.");
        return;
    }
    const Grid g = atlas_grid(s.factors);
    raster::draw_text(TITLE_X, TITLE_Y, "%d factors: %ld triangulations, page %d of %d", s.factors,
                      static_cast<long>(count), s.page + 1, atlas_pages(s.factors));
    const int first = s.page * per_page(g);
    // Figures before texts: a fill stops at ink, text included.
    for (int slot = 0; slot < per_page(g) && first + slot < count; ++slot) {
        draw_figure(s.factors, first + slot, cell_centre(g, slot), g.radius);
    }
    for (int slot = 0; slot < per_page(g) && first + slot < count; ++slot) {
        const Point c = cell_centre(g, slot);
        raster::draw_text(c.x - g.centre_dx - g.cell_w / 2 + 2, c.y + g.centre_dy - g.cell_h / 2, "%d", first + slot + 1);
    }
}

void draw_lattice_view(const State& s) {
    if (s.factors < LATTICE_FEWEST || s.factors > LATTICE_MOST) {
        raster::draw_text(TITLE_X, TITLE_Y, "%d factors", s.factors);
        raster::draw_text(TITLE_X, 60, "The lattice is drawn for %d to %d factors.", LATTICE_FEWEST, LATTICE_MOST);
        return;
    }
    const LatticePicture& p = lattice_picture(s.factors);
    figure::draw_lattice(*p.lattice, p.layout);
}

void draw_classes_view(const State& s) {
    if (s.factors > CLASSES_MOST) {
        raster::draw_text(TITLE_X, TITLE_Y, "%d factors", s.factors);
        raster::draw_text(TITLE_X, 60, "The classes are drawn for up to %d factors.", CLASSES_MOST);
        return;
    }
    const ClassList& list = classes_of(s.factors);
    const Grid g = classes_grid();
    raster::draw_text(TITLE_X, TITLE_Y, "%d factors: %d classes, page %d of %d (turns, mirrors)", s.factors,
                      list.count, s.page + 1, class_pages(s.factors));
    const int first = s.page * per_page(g);
    for (int slot = 0; slot < per_page(g) && first + slot < list.count; ++slot) {
        draw_figure(s.factors, list.representative[first + slot], cell_centre(g, slot), g.radius);
    }
    for (int slot = 0; slot < per_page(g) && first + slot < list.count; ++slot) {
        const Point c = cell_centre(g, slot);
        raster::draw_text(c.x - 24, c.y + g.radius + 4, "class of %d", list.size[first + slot]);
    }
}

constexpr const char* HELP_LINES[] = {
    "Right, Down, Space: next step of the reduction",
    "Left, Up: step back",
    "PageDown, PageUp: next or previous bracketing (or page)",
    "Home, End: first or last",
    "+ and -: one factor more or fewer (2 to 12)",
    "s, a, l, c: steps, atlas, lattice, classes",
    "Click a diagonal: flip it; Backspace: undo the flip",
    "Click a figure: open it in the steps",
    "?: this page and back; Escape: quit",
};

void draw_help_view() {
    raster::draw_text(TITLE_X, TITLE_Y, "%s", "Keys and clicks");
    int y = 50;
    for (const char* line : HELP_LINES) {
        raster::draw_text(TITLE_X, y, "%s", line);
        y += 30;
    }
}

}  // namespace

int write_tokens(const bracket::TokenList& list, char* out) {
    int n = 0;
    for (int i = 0; i < list.length; ++i) {
        const bracket::Token t = list.tokens[i];
        const bool opening = t.first == bracket::TOKEN_OPEN;
        const bool closing = t.first == bracket::TOKEN_CLOSE;
        const bool after_open = i > 0 && list.tokens[i - 1].first == bracket::TOKEN_OPEN;
        if (i > 0 && !closing && !after_open) out[n++] = ' ';
        if (opening) {
            out[n++] = '(';
        } else if (closing) {
            out[n++] = ')';
        } else if (t.first == t.last) {
            n += std::snprintf(out + n, 4, "%d", t.first);
        } else {
            n += std::snprintf(out + n, 8, "%d-%d", t.first, t.last);
        }
    }
    out[n] = '\0';
    return n;
}

void draw_page(const State& s) {
    switch (s.view) {
        case View::step: draw_step_view(s); break;
        case View::atlas: draw_atlas_view(s); break;
        case View::lattice: draw_lattice_view(s); break;
        case View::classes: draw_classes_view(s); break;
        case View::help: draw_help_view(); break;
    }
    draw_controls(s);
}

}  // namespace explorer
