// A grid of figures in a box, row by row: the cell each figure stands in,
// and the cell under a pixel.
#ifndef FIGURES_FIGURE_GRID_H
#define FIGURES_FIGURE_GRID_H

#include "figure.h"

namespace figure {

struct Grid {
    int columns, rows;
    int cell_w, cell_h;
    int origin_x, origin_y;  // top-left corner of the first cell
    int radius;              // of each figure's circle
    int centre_dx;           // of the figure's centre right of the cell's middle
    int centre_dy;           // and above it
};

constexpr int per_page(const Grid& g) { return g.columns * g.rows; }

// `columns` x `rows` cells filling `box`. text_below: room for a line under
// each figure; text_left: for a label in the cell's top-left corner, which
// the figure moves away from.
Grid grid_in_box(const Box& box, int columns, int rows, int text_below, int text_left);

// The frame of the figure in cell `slot` (from 0, row by row).
Frame cell_frame(const Grid& grid, int slot);
// The cell under (x, y), or -1.
int cell_at(const Grid& grid, int x, int y);

}  // namespace figure

#endif
