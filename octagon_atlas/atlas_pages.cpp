/*
 * Draws one octagon in its cell and steps the cell centre across the page, row by row.
 */
#include "atlas_pages.h"

namespace atlas {

void draw_atlas_cell(const bracket::Shape& bracketing, CellCentre centre) {
    figure::draw_bracketing(bracketing, {centre.x, centre.y, CELL_RADIUS}, {MARKER_RADIUS, false});
}

// Centres run over x = 60 to 660, since 760 passes 750, and y = 60 to 540, since 620 passes 540:
// seven by seven cells.
bool advance_cell(CellCentre& centre) {
    centre.x += CELL_STEP_X;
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
