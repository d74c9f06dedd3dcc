// A page as shapes: what the page code drew through the kit, recorded by a
// draw target instead of painted, for the writers of SVG and TikZ.
//
// The pixels' order of painting is kept where it shows: a fill never paints
// over ink, so each triangle goes under the ink drawn before it, and only a
// disc of the background (the halo round a figure of flip_lattice) covers
// what was there. A page is therefore a stack of layers, each begun by such
// discs (or the blank page): its discs, its fills, then its ink. Texts are
// ink that no halo reaches, and go on top of everything.
#ifndef PAGE_EXPORT_VECTOR_PAGE_H
#define PAGE_EXPORT_VECTOR_PAGE_H

#include "display.h"

namespace vector_page {

// Colours by Palette slot: 0 is the ink, 1 .. 6 the fills, and one more
// slot for the background.
constexpr int BACKGROUND = raster::COLOUR_SLOTS;
constexpr int COLOUR_COUNT = raster::COLOUR_SLOTS + 1;

struct Rgb {
    int r, g, b;
};

enum class Kind { line, disc, triangle };

// One primitive of the page. x[0], y[0] .. x[2], y[2]: a line's two ends
// (first two), a disc's centre (first), a triangle's corners; all in Screen
// pixels, a mark's point being the centre of its pixel.
struct Mark {
    Kind kind;
    int colour;  // slot
    int radius;  // of a disc
    int x[3];
    int y[3];
};

constexpr int TEXT_CAPACITY = 64;

struct Text {
    int x, y;  // top-left corner of the text as the kit draws it
    char text[TEXT_CAPACITY];
    // Where the kit's layout sets each glyph: pen[i] the origin of text[i]'s
    // glyph, in pixels right of x, and pen[length] where the last one ends.
    // A vector picture sets its glyphs there, since another renderer's own
    // advances (unhinted) run a 20-pixel line some pixels short. All 0 when
    // the font could not lay the text out.
    int pen[TEXT_CAPACITY];
};

// The atlas page, the fullest, holds 49 x 32 marks; a page that would need
// more is refused (overflowed), never written short.
constexpr int MARK_CAPACITY = 8192;
constexpr int TEXTS_CAPACITY = 512;

struct Page {
    Mark marks[MARK_CAPACITY];
    int mark_count;
    Text texts[TEXTS_CAPACITY];
    int text_count;
    bool overflowed;     // more marks or texts than fit, or a colour off the Palette
    // The page's size, and its text's: a page's texts are all of one size
    // (the last drawn, should one page mix them).
    int width, height;
    int font_size;
    int ascent;          // of the font: a text's baseline lies this far below its top
    Rgb colours[COLOUR_COUNT];
    bool colour_seen[COLOUR_COUNT];  // on this page, and so in `colours` as drawn
};

// From now on the kit records into `page` (the page drawn since the last
// clear) and leaves the Screen alone; `page` must outlive the recording.
// Needs the open display (for the colours) and its font.
void start_recording(Page& page);

// A layer runs from `start` up to (not including) the index returned: up to
// the next background disc that covers a shape of the layer, or the end of
// the page. Its background discs are painted first.
int layer_end(const Page& p, int start);

inline bool is_background_disc(const Mark& s) { return s.kind == Kind::disc && s.colour == BACKGROUND; }

// True when mark i, a line, repeats a line of its layer before it, in
// either direction: a side two triangles share is drawn by both, and is
// written once.
bool repeats_earlier_line(const Page& p, int layer_start, int i);

}  // namespace vector_page

#endif
