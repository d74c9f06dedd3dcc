// Where the kit's drawing goes. By default (no target) every primitive
// paints the Screen's pixels; a program that wants the page as shapes rather
// than pixels (the vector export) sets a target, and the same page code then
// hands it each line, disc, filled triangle and text, with the very
// coordinates it would have painted, and leaves the Screen alone.
//
// The target is asked once per primitive, never per pixel.
#ifndef RASTER_DRAW_TARGET_H
#define RASTER_DRAW_TARGET_H

#include <cstdint>

namespace raster {

// Every call gets back the target's `context`: what it records into.
struct DrawTarget {
    void* context;
    // As draw_line and draw_disc: colours are mapped Palette values.
    void (*line)(void* context, int x0, int y0, int x1, int y1, std::uint32_t colour);
    void (*disc)(void* context, int cx, int cy, int r, std::uint32_t colour);
    // The inside of the triangle outline_and_fill_triangle outlines, in
    // `fill`; its sides come as three lines just before.
    void (*triangle)(void* context, const int x[3], const int y[3], std::uint32_t fill);
    // As draw_text, formatted: the text's top-left corner at (x, y).
    void (*text)(void* context, int x, int y, const char* text);
    // The page becomes blank.
    void (*clear)(void* context);
};

// Where the kit draws from now on: a target, which must outlive its use, or
// null for the Screen. Part of the display's state, as the Screen is.
void set_draw_target(const DrawTarget* target);
const DrawTarget* current_draw_target();

}  // namespace raster

#endif
