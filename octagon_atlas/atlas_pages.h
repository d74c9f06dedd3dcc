// The pages of octagon_atlas: all 132 triangulations of the octagon, one
// small figure per cell of a 7 x 7 grid, filled row by row.
#ifndef OCTAGON_ATLAS_ATLAS_PAGES_H
#define OCTAGON_ATLAS_ATLAS_PAGES_H

#include "bracket_core.h"
#include "display.h"
#include "figure.h"

namespace atlas {

constexpr int FACTORS = bracket::checked_factors<7>();

constexpr int CELL_ORIGIN = 60;
constexpr int CELL_STEP_X = 100;
constexpr int CELL_STEP_Y = 80;
constexpr int ROW_END_X = 750;   // a centre x beyond this starts a new row
constexpr int PAGE_END_Y = 540;  // a row y beyond this ends the page
constexpr int CELL_RADIUS = 40;
constexpr int MARKER_RADIUS = 1;

struct CellCentre {
    int x;
    int y;
};

// Draws the triangulated octagon of one bracketing of seven factors around
// centre.
void draw_atlas_cell(const bracket::Shape& bracketing, CellCentre centre);

// Moves to the next cell. Returns true when that filled the page; the centre
// is then back at the first cell. The row test comes first, so the seventh
// row's wrap and the page break happen in the same advance.
bool advance_cell(CellCentre& centre);

// Draws every cell; present(page_number) shows page 1, 2, 3 and returns when
// the user is done with it. The Screen is cleared after each full page; the
// last page, shown after the last cell, is left as it is.
template <typename Present>
void draw_atlas_pages(Present&& present) {
    CellCentre cell_centre{CELL_ORIGIN, CELL_ORIGIN};
    int page = 1;
    bracket::Shape shape = bracket::first_shape(FACTORS);
    for (int g = 0; g < bracket::bracketing_count(FACTORS); ++g, bracket::next_shape(shape)) {
        draw_atlas_cell(shape, cell_centre);
        if (advance_cell(cell_centre)) {
            present(page++);
            raster::clear_page();
        }
    }
    present(page);
}

}  // namespace atlas

#endif
