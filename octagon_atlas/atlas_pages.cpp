/*
 * Paints one octagon per cell and steps a centre, which the caller keeps between calls, across the
 * page.
 */
#include "atlas_pages.h"

namespace atlas {

void draw_atlas_cell(const char* bracketing, CellCentre centre) {
    bracket::TokenList list = bracket::tokenize(bracketing, CHARACTERS);
    raster::layout_polygon({VERTEX_COUNT, centre.x, centre.y, CELL_RADIUS, MARKER_RADIUS, false});
    raster::triangle_ordinal = 0;
    bracket::reduce_all(
        list, VERTEX_COUNT,
        [](const bracket::Triangle& t) {
            ++raster::triangle_ordinal;
            raster::paint_triangle(t.first, t.second, t.third);
        },
        bracket::NoNotification{});
}

bool advance_cell(CellCentre& centre) {
    centre.x += CELL_STEP_X;
    // Centres run 60, 160 .. 660; the step to 760 wraps. Rows run 60, 140 .. 540, so the wrap to
    // 620 ends the page after 49 cells.
    if (centre.x > ROW_END_X) {
        centre.y += CELL_STEP_Y;
        centre.x = CELL_ORIGIN;
    }
    if (centre.y > PAGE_END_Y) {
        centre = {CELL_ORIGIN, CELL_ORIGIN};
        return true;
    }
    return false;
}

}  // namespace atlas
