/*
 * Records drawing calls as marks and texts in a caller's Page, then works out their layering for
 * the writers. start_recording sets the page's colours and sizes, empties it and installs the
 * recorder, whose callbacks append to it until a clear empties it again. The recorder is one
 * static object, so a second start_recording redirects everything to its own page. The layer
 * functions only read the marks, in drawing order.
 */
#include "vector_page.h"

#include "draw_target.h"
#include "polygon.h"

#include <cstdio>
#include <cstring>

namespace vector_page {

namespace {

int slot_of(std::uint32_t colour) {
    // Tested first, so a fill equal to the background counts as background, and a disc in it as a
    // halo.
    if (colour == raster::palette.background) return BACKGROUND;
    for (int i = 0; i < raster::COLOUR_SLOTS; ++i) {
        if (colour == raster::palette.colours[i]) return i;
    }
    return -1;
}

Rgb rgb_of(std::uint32_t pixel);

Mark* new_mark(Page& page, Kind kind, std::uint32_t colour) {
    const int slot = slot_of(colour);
    // A full page or a colour off the palette adds nothing and marks the page overflowed, which
    // lasts until the next clear.
    if (page.mark_count == MARK_CAPACITY || slot < 0) {
        page.overflowed = true;
        return nullptr;
    }
    // The palette may change between pages (the explorer's colours).
    if (!page.colour_seen[slot]) {
        page.colours[slot] = rgb_of(colour);
        page.colour_seen[slot] = true;
    }
    Mark* s = &page.marks[page.mark_count++];
    s->kind = kind;
    s->colour = slot;
    s->radius = 0;
    return s;
}

Page& page_of(void* context) { return *static_cast<Page*>(context); }

void record_line(void* context, int x0, int y0, int x1, int y1, std::uint32_t colour) {
    if (Mark* s = new_mark(page_of(context), Kind::line, colour)) {
        s->x[0] = x0, s->y[0] = y0, s->x[1] = x1, s->y[1] = y1;
    }
}

void record_disc(void* context, int cx, int cy, int r, std::uint32_t colour) {
    if (Mark* s = new_mark(page_of(context), Kind::disc, colour)) {
        s->x[0] = cx, s->y[0] = cy, s->radius = r;
    }
}

void record_triangle(void* context, const int x[3], const int y[3], std::uint32_t fill) {
    if (Mark* s = new_mark(page_of(context), Kind::triangle, fill)) {
        for (int k = 0; k < 3; ++k) s->x[k] = x[k], s->y[k] = y[k];
    }
}

void record_text(void* context, int x, int y, const char* text) {
    Page& page = page_of(context);
    if (page.text_count == TEXTS_CAPACITY) {
        page.overflowed = true;
        return;
    }
    Text& t = page.texts[page.text_count++];
    t.x = x;
    t.y = y;
    // Cut to 63 characters; the pens are then measured on the cut copy, so pen[i] still matches
    // text[i].
    std::snprintf(t.text, sizeof t.text, "%s", text);
    page.font_size = raster::text_size();
    page.ascent = raster::text_ascent(raster::font);
    if (!raster::text_pen_positions(raster::font, t.text, t.pen)) std::memset(t.pen, 0, sizeof t.pen);
}

void record_clear(void* context) {
    Page& page = page_of(context);
    page.mark_count = 0;
    page.text_count = 0;
    page.overflowed = false;
    // The next mark in each colour then reads its RGB again; until then the earlier value stays.
    for (bool& seen : page.colour_seen) seen = false;
}

// The kit holds the target by address for as long as the recording goes on.
raster::DrawTarget recorder = {nullptr, record_line, record_disc, record_triangle, record_text, record_clear};

Rgb rgb_of(std::uint32_t pixel) {
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(pixel, raster::screen->format, &r, &g, &b);
    return Rgb{r, g, b};
}

}  // namespace

void start_recording(Page& page) {
    for (int i = 0; i < raster::COLOUR_SLOTS; ++i) page.colours[i] = rgb_of(raster::palette.colours[i]);
    page.colours[BACKGROUND] = rgb_of(raster::palette.background);
    page.ascent = raster::text_ascent(raster::font);
    page.font_size = raster::text_size();
    page.width = raster::screen->w;
    page.height = raster::screen->h;
    record_clear(&page);
    recorder.context = &page;
    raster::set_draw_target(&recorder);
}

namespace {

struct Box {
    int left, top, right, bottom;
};

// Every pixel the mark paints lies in its box (a line's pixels within its
// ends' box, a disc's within its radius).
Box box_of(const Mark& s) {
    Box b{s.x[0], s.y[0], s.x[0], s.y[0]};
    const int points = s.kind == Kind::line ? 2 : s.kind == Kind::triangle ? 3 : 1;
    for (int k = 1; k < points; ++k) {
        if (s.x[k] < b.left) b.left = s.x[k];
        if (s.x[k] > b.right) b.right = s.x[k];
        if (s.y[k] < b.top) b.top = s.y[k];
        if (s.y[k] > b.bottom) b.bottom = s.y[k];
    }
    // A disc of radius 3 at (100, 50) gets a margin of 4, so its box runs from (96, 46) to (104,
    // 54); lines and triangles, with radius 0, get 1.
    const int margin = s.radius + 1;
    return Box{b.left - margin, b.top - margin, b.right + margin, b.bottom + margin};
}

bool overlap(const Box& a, const Box& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

}  // namespace

// A background disc that covers nothing drawn since the layer began may go
// to the layer's start with the others: the layer goes on past it. That
// keeps a page of many haloed figures one layer, one path per colour.
int layer_end(const Page& p, int start) {
    // The first mark belongs without a test, so the result is past start and a caller's loop
    // advances. With marks halo, triangle, distant halo, line, halo over the triangle, a start of
    // 0 returns 4.
    int end = start + 1;
    while (end < p.mark_count) {
        if (is_background_disc(p.marks[end])) {
            const Box disc = box_of(p.marks[end]);
            bool covers = false;
            for (int i = start; i < end && !covers; ++i) {
                // Halos share one colour, so one over another hides nothing. The boxes are larger
                // than the shapes, so a near miss at worst splits a layer needlessly.
                covers = !is_background_disc(p.marks[i]) && overlap(disc, box_of(p.marks[i]));
            }
            if (covers) break;
        }
        ++end;
    }
    return end;
}

bool repeats_earlier_line(const Page& p, int layer_start, int i) {
    const Mark& l = p.marks[i];
    // Looks back no further than the layer's start: an equal line in an earlier layer may since
    // have been covered by a halo, and must be drawn again.
    for (int k = layer_start; k < i; ++k) {
        const Mark& e = p.marks[k];
        if (e.kind != Kind::line || e.colour != l.colour) continue;
        const bool same = e.x[0] == l.x[0] && e.y[0] == l.y[0] && e.x[1] == l.x[1] && e.y[1] == l.y[1];
        const bool reversed = e.x[0] == l.x[1] && e.y[0] == l.y[1] && e.x[1] == l.x[0] && e.y[1] == l.y[0];
        if (same || reversed) return true;
    }
    return false;
}

}  // namespace vector_page
