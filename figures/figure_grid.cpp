/*
 * Cuts a box into equal cells; cell_frame and cell_at then use the same sizes to go from slot to
 * pixels and back.
 */
#include "figure_grid.h"

namespace figure {

Grid grid_in_box(const Box& box, int columns, int rows, int text_below, int text_left) {
    Grid g{};
    g.columns = columns;
    g.rows = rows;
    g.cell_w = box.w / columns;
    g.cell_h = box.h / rows;
    g.origin_x = box.x;
    g.origin_y = box.y;
    // Text takes text_below at the bottom and half of text_left at the top; centre_dy centres the
    // figure in what remains.
    const int room_h = g.cell_h - text_below - text_left / 2;
    const int room_w = g.cell_w - text_left;
    g.radius = (room_w < room_h ? room_w : room_h) / 2 - 4;
    g.centre_dx = text_left / 2;
    g.centre_dy = text_below / 2 - text_left / 4;
    return g;
}

Frame cell_frame(const Grid& g, int slot) {
    const int column = slot % g.columns, row = slot / g.columns;
    return {g.origin_x + column * g.cell_w + g.cell_w / 2 + g.centre_dx,
            g.origin_y + row * g.cell_h + g.cell_h / 2 - g.centre_dy, g.radius};
}

int cell_at(const Grid& g, int x, int y) {
    // Checked before dividing, which truncates towards zero: a pixel just left of the box would
    // otherwise count as column 0.
    if (x < g.origin_x || y < g.origin_y) return -1;
    const int column = (x - g.origin_x) / g.cell_w, row = (y - g.origin_y) / g.cell_h;
    if (column >= g.columns || row >= g.rows) return -1;
    return row * g.columns + column;
}

}  // namespace figure
