// What of the Screen has been drawn on since the page was last cleared, so
// that clear_page whitens only that: a page of text and one polygon covers a
// quarter of the screen, and a whole clear costs as much as drawing it.
//
// It is kept as the columns drawn in each band of BAND_ROWS rows, widened by
// every drawing operation of the kit before or as it stores its pixels. The
// extent may be wider than what was drawn, never narrower: every pixel that
// is not the background lies within it. The fill marks only its runs that
// reach an edge of the Screen, since a run between two pixels of its own row
// that are not the background lies within their band's columns already. Whoever writes
// the Screen's pixels by other means (SDL_FillRect, a blit, stores through
// pixel_address) calls mark_screen_drawn afterwards, or the next clear may
// leave those pixels as they are.
#ifndef RASTER_DRAWN_AREA_H
#define RASTER_DRAWN_AREA_H

#include "display.h"

namespace raster {

constexpr int BAND_ROWS = 8;
constexpr int BAND_COUNT = (MAX_SCREEN_HEIGHT + BAND_ROWS - 1) / BAND_ROWS;

// Columns left..right of a band's rows were drawn on; left > right: none.
struct DrawnColumns {
    int left;
    int right;
};

extern DrawnColumns drawn_bands[BAND_COUNT];

inline void widen_band(int band, int left, int right) {
    DrawnColumns& drawn = drawn_bands[band];
    if (left < drawn.left) drawn.left = left;
    if (right > drawn.right) drawn.right = right;
}

// Columns left..right of rows top..bottom, bounds included, may have been
// drawn on. Any part off the Screen is left out; an empty box marks nothing.
inline void mark_drawn(int left, int top, int right, int bottom) {
    if (left < 0) left = 0;
    if (top < 0) top = 0;
    if (right >= screen->w) right = screen->w - 1;
    if (bottom >= screen->h) bottom = screen->h - 1;
    if (left > right || top > bottom) return;
    for (int band = top / BAND_ROWS; band <= bottom / BAND_ROWS; ++band) widen_band(band, left, right);
}

// The same for a box that lies wholly on the Screen.
inline void mark_drawn_on_screen(int left, int top, int right, int bottom) {
    const unsigned last = static_cast<unsigned>(bottom) / BAND_ROWS;
    for (unsigned band = static_cast<unsigned>(top) / BAND_ROWS; band <= last; ++band)
        widen_band(static_cast<int>(band), left, right);
}

// A run of one row that lies on the Screen.
inline void mark_run_drawn(int left, int right, int y) {
    widen_band(static_cast<int>(static_cast<unsigned>(y) / BAND_ROWS), left, right);
}

// All of it: a fresh Screen, or one drawn on behind the kit's back.
void mark_screen_drawn();

// Whitens the marked columns of each band and forgets them.
void clear_drawn_area();

}  // namespace raster

#endif
