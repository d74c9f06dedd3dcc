// The step view: one bracketing, its reduction played a triangle at a time,
// and a diagonal flipped at a click, with the rewrite of the flip and undo.
#include "display.h"
#include "explorer_drawing.h"
#include "explorer_layout.h"
#include "explorer_pages.h"
#include "explorer_views.h"
#include "bracket_core.h"
#include "family_figures.h"
#include "figure.h"
#include "rasterisers.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace explorer {

namespace {

// Lengths of the 800 x 600 page, drawn scaled to the sheet.
constexpr int BRACKETS_Y = 32, OPERANDS_Y = 58, BEFORE_Y = 84;
// Two digits at the text's size are wider than the pitch and would run into
// the next column: at the smaller size they fit it with room either side.
constexpr int TWO_DIGIT_DX = 2;
constexpr int MARK_DY = 22;  // the line under a marked group, below its text's top
constexpr int SWATCH_X = 16, SWATCH_DY = 12, SWATCH_RADIUS = 6;
constexpr int ROW_TRIANGLE_X = 30, ROW_TOKENS_X = 120;

// The left edge of character `i` of a bracket row's `text`, on the 800 x
// 600 page.
int column_units(const StepColumns& c, const char* text, int i) {
    int x = c.text_x;
    for (int j = 0; j < i; ++j) x += text[j] == 'x' ? c.operand_pitch : c.bracket_pitch;
    return x;
}
int column_x(const Sheet& sh, const StepColumns& c, const char* text, int i) {
    return scaled(sh, column_units(c, text, i));
}

// A dot of the colour in an ink ring: discs, which the vector export
// records as the window draws them.
void swatch(const Sheet& sh, int cx, int cy, std::uint32_t colour) {
    const int r = scaled(sh, SWATCH_RADIUS);
    raster::draw_disc(cx, cy, r + 1, ink());
    raster::draw_disc(cx, cy, r, colour);
}

void draw_spaced_text(const Sheet& sh, const StepColumns& c, int y, const char* text, int length) {
    for (int i = 0; i < length; ++i) raster::draw_text(column_x(sh, c, text, i), scaled(sh, y), "%c", text[i]);
}

void draw_row_label(const Sheet& sh, const StepColumns& c, int y, const char* label) {
    if (c.labels) raster::draw_text(scaled(sh, LABEL_X), scaled(sh, y), "%s", label);
}

// Two rows of ink under the group's characters, more on a large sheet.
void mark_group(const Sheet& sh, const StepColumns& c, int y, const char* text, int start, int end) {
    const int x0 = column_x(sh, c, text, start), x1 = column_x(sh, c, text, end) - scaled(sh, 6);
    const int rows = scaled(sh, 2) < 2 ? 2 : scaled(sh, 2);
    for (int k = 0; k < rows; ++k) raster::draw_line(x0, scaled(sh, y + MARK_DY) + k, x1, scaled(sh, y + MARK_DY) + k, ink());
}

// Under the two brackets of each group the steps so far have reduced, a dot
// in its triangle's colour: the row and the polygon say the same thing.
// The k-th opening bracket is the k-th group of the preorder.
constexpr int GROUP_DOT_DY = 23, GROUP_DOT_DX = 4, GROUP_DOT_RADIUS = 3;
void mark_reduced_groups(const State& s, const Sheet& sh, const StepColumns& c, const bracket::Shape& shape,
                         const char* text, int length) {
    const figure::ProductColours steps = figure::product_colours(shape);
    int open_at[bracket::MAX_FACTORS], open_place[bracket::MAX_FACTORS];
    int depth = 0, places = 0;
    for (int i = 0; i < length; ++i) {
        if (text[i] == '(') {
            open_at[depth] = i;
            open_place[depth++] = places++;
            continue;
        }
        if (text[i] != ')' || depth == 0) continue;
        --depth;
        const int step = steps.index[open_place[depth]];
        if (step >= s.step) continue;
        const std::uint32_t colour = raster::palette.colours[figure::colour_slot(s.colours[step])];
        for (int at : {open_at[depth], i}) {
            const int x = scaled(sh, column_units(c, text, at) + GROUP_DOT_DX), y = scaled(sh, BRACKETS_Y + GROUP_DOT_DY);
            const int r = scaled(sh, GROUP_DOT_RADIUS);
            raster::draw_disc(x, y, r + 1, ink());
            raster::draw_disc(x, y, r, colour);
        }
    }
}

void copy_span(const char* text, int from, int to, char* out) {
    int n = 0;
    for (int i = from; i < to && n < 40; ++i) out[n++] = text[i];
    out[n] = '\0';
}

// The bracketing before the flip that gave the page.
std::int32_t rank_before(const State& s) {
    return s.on_path ? s.path_ranks[s.path_at - 1] : s.walk[s.walk_length - 1].from_rank;
}

void draw_rewrite(const State& s, const Sheet& sh, const StepPlaces& places, const Rewrite& r, const char* now) {
    char before[bracket::MAX_TEXT + 1];
    bracket::spell(bracket::unrank(s.factors, rank_before(s)), before);
    const int length = bracket::text_length(s.factors);
    const StepColumns& columns = places.columns;
    draw_row_label(sh, columns, BEFORE_Y, "before");
    draw_spaced_text(sh, columns, BEFORE_Y, before, length);
    mark_group(sh, columns, BRACKETS_Y, now, r.group_start, r.group_end);
    mark_group(sh, columns, BEFORE_Y, before, r.group_start, r.group_end);
    const Point note = places.note;
    const int note_x = note.x, step = note_step(sh);
    // Where the web page shows the controls as buttons, the note names them, not keys.
    const bool buttons = !sh.column;

    const char* lower = r.forward ? before : now;
    char a[48], b[48], c[48];
    copy_span(lower, r.a_start, r.a_end, a);
    copy_span(lower, r.b_start, r.b_end, b);
    copy_span(lower, r.c_start, r.c_end, c);
    int y = note.y;
    raster::draw_text(note_x, y, "Flip: diagonal (%d %d) became (%d %d)", r.removed.low, r.removed.high, r.added.low,
                      r.added.high);
    y += step;
    raster::draw_text(note_x, y, "%s", r.forward ? "((A B) C) -> (A (B C))" : "(A (B C)) -> ((A B) C)");
    y += step;
    raster::draw_text(note_x, y, "A = %s", a);
    y += step;
    raster::draw_text(note_x, y, "B = %s", b);
    y += step;
    raster::draw_text(note_x, y, "C = %s", c);
    y += step;
    if (!s.on_path) {
        raster::draw_text(note_x, y, "%s undoes it (%d to undo)", buttons ? "Back" : "Backspace", s.walk_length);
    } else if (s.path_at < s.path_length) {
        raster::draw_text(note_x, y, "Path: flip %d of %d; %s", s.path_at, s.path_length,
                          buttons ? "Step +, Step -" : "Right, Left");
    } else {
        raster::draw_text(note_x, y, "The target, after %d flip%s", s.path_length, s.path_length == 1 ? "" : "s");
    }
}

// The diagonal a path's flip took out, where it was: dashes of DASH pixels
// (on the 800 x 600 page).
constexpr int DASH = 6;
void draw_dashed(const Sheet& sh, int x0, int y0, int x1, int y1) {
    const int dx = x1 - x0, dy = y1 - y0, dash = scaled(sh, DASH);
    const int length = static_cast<int>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
    for (int at = 0; at < length; at += 2 * dash) {
        const int end = at + dash < length ? at + dash : length;
        raster::draw_line(x0 + dx * at / length, y0 + dy * at / length, x0 + dx * end / length, y0 + dy * end / length,
                          ink());
    }
}

// The polygon's labels, each centred on a point outside it: the vertex
// numbers beyond their vertices, and on each side the factor it stands for
// (factor k the side k to k + 1, the last factor the side back to 0),
// smaller, with the side 0 to 1 named the whole product, "1-F" as the rows
// write it, and drawn double.
constexpr int VERTEX_GAP = 8, SIDE_GAP = 6, PRODUCT_LINE_GAP = 3;

void text_centred_at(int x, int y, const char* text) {
    raster::draw_text(x - raster::text_width(text) / 2, y - raster::text_size() / 2 - 1, "%s", text);
}

// The point `gap` beyond (x, y), away from the centre.
void beyond(const figure::Frame& f, int x, int y, int gap, int& out_x, int& out_y) {
    const double dx = x - f.centre_x, dy = y - f.centre_y;
    const double length = std::sqrt(dx * dx + dy * dy);
    out_x = x + static_cast<int>(std::lround(dx / length * gap));
    out_y = y + static_cast<int>(std::lround(dy / length * gap));
}

void label_polygon(const State& s, const Sheet& sh, const figure::Frame& frame, const figure::PolygonLayout& p) {
    const int n = bracket::vertices_of(s.factors);
    const int* vx = p.corners.x;
    const int* vy = p.corners.y;
    char text[16];
    const int size = text_pixels(sh);
    for (int i = 0; i < n; ++i) {
        std::snprintf(text, sizeof text, "%d", i);
        int x = 0, y = 0;
        // Half a label's height or width beyond the marker, whichever way it points.
        beyond(frame, vx[i], vy[i], scaled(sh, VERTEX_GAP) + size * 3 / 5, x, y);
        text_centred_at(x, y, text);
    }
    // The whole product's side, doubled outside.
    int ax = 0, ay = 0, bx = 0, by = 0;
    beyond(frame, vx[0], vy[0], scaled(sh, PRODUCT_LINE_GAP), ax, ay);
    beyond(frame, vx[1], vy[1], scaled(sh, PRODUCT_LINE_GAP), bx, by);
    raster::draw_line(ax, ay, bx, by, ink());
    const int small = small_text_pixels(sh);
    raster::use_text_size(small);
    for (int a = 0; a < n; ++a) {
        const int b = (a + 1) % n;
        if (a == 0) {
            std::snprintf(text, sizeof text, "1-%d", s.factors);
        } else if (s.letters) {
            std::snprintf(text, sizeof text, "%c", 'a' + a - 1);
        } else {
            std::snprintf(text, sizeof text, "%d", a);
        }
        int x = 0, y = 0;
        const int gap = scaled(sh, SIDE_GAP) + small * 3 / 5 + (a == 0 ? scaled(sh, PRODUCT_LINE_GAP) : 0);
        beyond(frame, (vx[a] + vx[b]) / 2, (vy[a] + vy[b]) / 2, gap + (a == 0 ? small / 2 : 0), x, y);
        text_centred_at(x, y, text);
    }
    raster::use_text_size(size);
}

void draw_step_view(const State& s) {
    const Sheet sh = sheet_of(s);
    const StepPlaces places = step_places(sh, s.factors);
    const int note_x = places.note.x, note_y = places.note.y, note_line = note_step(sh);
    const bool buttons = !sh.column;
    const int factors = s.factors;
    const int vertex_count = bracket::vertices_of(factors);
    const bracket::Shape shape = bracket::unrank(factors, s.rank);
    char text[bracket::MAX_TEXT + 1];
    const int length = bracket::spell(shape, text);
    raster::draw_text(scaled(sh, TITLE_X), scaled(sh, TITLE_Y), "%d factors: bracketing %ld of %ld, step %d of %d", factors,
                      static_cast<long>(s.rank) + 1, static_cast<long>(bracket::bracketing_count(factors)), s.step,
                      factors - 1);

    const StepColumns& columns = places.columns;
    draw_row_label(sh, columns, BRACKETS_Y, "brackets");
    draw_spaced_text(sh, columns, BRACKETS_Y, text, length);
    mark_reduced_groups(s, sh, columns, shape, text, length);
    draw_row_label(sh, columns, OPERANDS_Y, "operands");
    int factor = 0;
    for (int i = 0; i < length; ++i) {
        if (text[i] == 'x') {
            ++factor;
            if (factor < 10) {
                raster::draw_text(column_x(sh, columns, text, i), scaled(sh, OPERANDS_Y), "%d", factor);
                continue;
            }
            // Lower by the sizes' difference, on about the same baseline.
            const int small = small_text_pixels(sh);
            raster::use_text_size(small);
            raster::draw_text(scaled(sh, column_units(columns, text, i) - TWO_DIGIT_DX),
                              scaled(sh, OPERANDS_Y) + (text_pixels(sh) - small) * 9 / 10, "%d", factor);
            raster::use_text_size(text_pixels(sh));
        } else {
            raster::draw_text(column_x(sh, columns, text, i), scaled(sh, OPERANDS_Y), "%c", text[i]);
        }
    }

    // The polygon: every side and diagonal first, so that a diagonal can be
    // clicked before its triangles are filled; the triangles of the steps so
    // far on top, the vertex markers and numbers last.
    const figure::PolygonLayout polygon = figure::place_vertices(factors, places.frame);
    const int width = line_width(sh);
    // What a flip put in, three lines wide.
    const auto widen = [&](int a, int b) {
        if (width == 1) {
            figure::widen_line(polygon, a, b);
        } else {
            figure::thick_line(polygon, a, b, 3 * width);
        }
    };
    const int* vx = polygon.corners.x;
    const int* vy = polygon.corners.y;
    const bracket::Triangulation t = bracket::triangulation_of(shape);
    const Rewrite* r = shown_rewrite(s);
    for (int a = 0; a < vertex_count; ++a) {
        const int b = (a + 1) % vertex_count;
        raster::draw_line(vx[a], vy[a], vx[b], vy[b], ink());
        for (int c = a + 2; c < vertex_count; ++c) {
            if (!bracket::has_diagonal(t, {a, c})) continue;
            raster::draw_line(vx[a], vy[a], vx[c], vy[c], ink());
            // The diagonal the last flip put in, three pixels wide.
            if (width == 1 && r != nullptr && r->added == bracket::Chord{a, c}) widen(a, c);
        }
    }
    bracket::TokenList list = bracket::tokenize(shape);
    int row = 0;
    char tokens[4 * bracket::MAX_TEXT + 1];
    bracket::reduce_all(
        list,
        [&](const bracket::Triangle& tri) {
            if (row >= s.step) return;
            figure::paint_triangle(polygon, tri, s.colours[row]);
            const int y = places.rows.y + row_step(sh) * row;
            swatch(sh, places.rows.x + scaled(sh, SWATCH_X), y + scaled(sh, SWATCH_DY),
                   raster::palette.colours[figure::colour_slot(s.colours[row])]);
            raster::draw_text(places.rows.x + scaled(sh, ROW_TRIANGLE_X), y, "(%d %d %d)", tri.first, tri.second,
                              tri.third);
        },
        [&](const bracket::TokenList& reduced) {
            if (row >= s.step) return;
            write_tokens(reduced, tokens);
            raster::draw_text(places.rows.x + scaled(sh, ROW_TOKENS_X), places.rows.y + row_step(sh) * row, "%s",
                              tokens);
            ++row;
        });
    // On a large sheet every side and diagonal again, as wide as the sheet's
    // lines, over the edges of the fills.
    if (width > 1) {
        for (int a = 0; a < vertex_count; ++a) {
            figure::thick_line(polygon, a, (a + 1) % vertex_count, width);
            for (int c = a + 2; c < vertex_count; ++c) {
                if (!bracket::has_diagonal(t, {a, c})) continue;
                figure::thick_line(polygon, a, c, width);
                if (r != nullptr && r->added == bracket::Chord{a, c}) widen(a, c);
            }
        }
    }
    // The two triangles the last flip made, outlined, so that the eye finds
    // them among those it left as they were.
    if (r != nullptr) {
        const bracket::ReducedTriangles made = bracket::reduction_triangles(shape);
        for (int k = 0; k < made.count && k < s.step; ++k) {
            const int v[3] = {made.triangles[k].first, made.triangles[k].second, made.triangles[k].third};
            int shared = 0;
            for (int c : v) shared += c == r->added.low || c == r->added.high;
            if (shared < 2) continue;
            for (int e = 0; e < 3; ++e) widen(v[e], v[(e + 1) % 3]);
        }
    }
    // Where the path's last flip took a diagonal out, over the triangles.
    if (r != nullptr && s.on_path) {
        draw_dashed(sh, vx[r->removed.low], vy[r->removed.low], vx[r->removed.high], vy[r->removed.high]);
    }
    figure::Style markers = step_style(sh);
    markers.numbered = false;
    figure::mark_vertices(polygon, markers);
    label_polygon(s, sh, places.frame, polygon);

    if (r != nullptr) {
        draw_rewrite(s, sh, places, *r, text);
    } else if (s.on_path) {
        if (s.path_length == 0) {
            raster::draw_text(note_x, note_y, "%s", "This is the target.");
        } else {
            raster::draw_text(note_x, note_y, "A shortest path to the target: %d flip%s.", s.path_length,
                              s.path_length == 1 ? "" : "s");
            raster::draw_text(note_x, note_y + note_line, "%s",
                              buttons ? "Step + plays its next flip." : "Right plays its next flip.");
        }
    } else {
        // Two factors make a triangle, which has no diagonal.
        raster::draw_text(note_x, note_y, "%s",
                          factors <= 2 ? "A triangle has no diagonal to flip."
                          : buttons    ? "Tap a diagonal to flip it."
                                       : "Click a diagonal to flip it.");
        raster::draw_text(note_x, note_y + note_line, "%s",
                          buttons ? "Step + plays the next step." : "Right or Space plays the next step.");
    }
    if (factors - 1 > raster::COLOUR_SLOTS - 1) {
        raster::draw_text(note_x, note_y + 7 * note_line, "%s", "The six colours repeat from the");
        raster::draw_text(note_x, note_y + 8 * note_line, "%s", "seventh triangle on.");
    }
}

}  // namespace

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
            std::memcpy(s.colours, s.walk[s.walk_length].from_colours, sizeof s.colours);
            return true;
        default:
            return false;
    }
}

bool flip_diagonal(State& s, bracket::Chord d) {
    WalkStep step{};
    std::int32_t flipped = 0;
    if (!flip_rewrite(s.factors, s.rank, d, flipped, step.rewrite)) return false;
    step.from_rank = s.rank;
    step.from_step = s.step;
    std::memcpy(step.from_colours, s.colours, sizeof s.colours);
    s.on_path = false;
    if (s.walk_length == WALK_CAPACITY) {
        std::memmove(&s.walk[0], &s.walk[1], sizeof s.walk[0] * (WALK_CAPACITY - 1));
        --s.walk_length;
    }
    s.walk[s.walk_length++] = step;
    colours_after_flip(s.factors, s.rank, step.from_colours, flipped, s.colours);
    s.rank = flipped;
    s.step = full_step(s.factors);
    return true;
}

namespace {

bool flip_at(State& s, int x, int y) {
    bracket::Chord d{};
    if (!diagonal_at(sheet_of(s), s.factors, s.rank, x, y, d)) return false;
    return flip_diagonal(s, d);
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

extern const ViewRow STEP_VIEW = {View::step, Command::show_step, draw_step_view, flip_at, step_command, nullptr};

}  // namespace explorer
