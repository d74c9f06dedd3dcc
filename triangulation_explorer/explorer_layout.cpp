#include "explorer_layout.h"

#include "flips.h"
#include "lattice_pages.h"

namespace explorer {

namespace {

// A click this near a diagonal's line (in pixels, squared) flips it.
constexpr long NEAR_ENOUGH_SQUARED = 6 * 6;

long squared_distance_to_segment(int px, int py, int ax, int ay, int bx, int by) {
    const long dx = bx - ax, dy = by - ay;
    const long length_squared = dx * dx + dy * dy;
    long t_numerator = (px - ax) * dx + (py - ay) * dy;
    if (t_numerator < 0) t_numerator = 0;
    if (t_numerator > length_squared) t_numerator = length_squared;
    // The nearest point, in whole pixels: exact enough for a few pixels' reach.
    const long nx = ax + (length_squared == 0 ? 0 : dx * t_numerator / length_squared);
    const long ny = ay + (length_squared == 0 ? 0 : dy * t_numerator / length_squared);
    return (px - nx) * (px - nx) + (py - ny) * (py - ny);
}

// The atlas keeps the original atlas' 49 figures to a page from the octagon
// on; smaller sizes have fewer triangulations than that, shown larger.
struct AtlasShape {
    int columns, rows;
};
constexpr AtlasShape ATLAS_SHAPES[MOST_FACTORS + 1] = {
    {1, 1}, {1, 1}, {1, 1}, {2, 1}, {3, 2}, {5, 3}, {7, 6}, {7, 7}, {7, 7}, {7, 7}, {7, 7}, {7, 7}, {7, 7},
};

constexpr int GRID_LEFT = 4, GRID_TOP = 34, GRID_W = PANEL_X - 12, GRID_H = 536;

// text_below: room for a line under each figure; text_left: for an index
// in the cell's top-left corner, which the figure moves away from.
Grid grid_of(int columns, int rows, int text_below, int text_left) {
    Grid g{};
    g.columns = columns;
    g.rows = rows;
    g.cell_w = GRID_W / columns;
    g.cell_h = GRID_H / rows;
    g.origin_x = GRID_LEFT;
    g.origin_y = GRID_TOP;
    const int room_h = g.cell_h - text_below - text_left / 2;
    const int room_w = g.cell_w - text_left;
    g.radius = (room_w < room_h ? room_w : room_h) / 2 - 4;
    g.centre_dx = text_left / 2;
    g.centre_dy = text_below / 2 - text_left / 4;
    return g;
}

LatticePicture picture;

void place_small_lattice(LatticePicture& p) {
    const bracket::FlipLattice& l = *p.lattice;
    p.radius = 50;
    p.halo = 53;
    p.title = {10, 8};
    constexpr int BOTTOM_Y = 480;
    const int row_step = (BOTTOM_Y - 100) / l.top_rank;
    for (int rank = 0; rank <= l.top_rank; ++rank) {
        int in_row = 0;
        for (int g = 0; g < l.count; ++g) in_row += l.rank[g] == rank ? 1 : 0;
        int place = 0;
        for (int g = 0; g < l.count; ++g) {
            if (l.rank[g] != rank) continue;
            p.centre[g] = {(place + 1) * (PANEL_X - 20) / (in_row + 1), BOTTOM_Y - row_step * rank};
            ++place;
        }
    }
}

}  // namespace

Command control_at(int x, int y) {
    for (const Control& c : CONTROLS) {
        if (inside(c.box, x, y)) return c.command;
    }
    return Command::none;
}

raster::PolygonParameters step_polygon(int factors) { return {factors + 1, 175, 235, 105, 2, true}; }

bool diagonal_at(int factors, std::int32_t rank, int x, int y, bracket::Chord& hit) {
    const bracket::Triangulation t = bracket::triangulation_of(bracket::unrank(factors, rank));
    const raster::PolygonLayout v = raster::polygon_vertices(step_polygon(factors));
    long best = NEAR_ENOUGH_SQUARED + 1;
    for (int a = 0; a < t.vertex_count; ++a) {
        for (int b = a + 1; b < t.vertex_count; ++b) {
            if (!bracket::has_diagonal(t, {a, b})) continue;
            const long d = squared_distance_to_segment(x, y, v.x[a], v.y[a], v.x[b], v.y[b]);
            if (d < best) {
                best = d;
                hit = {a, b};
            }
        }
    }
    return best <= NEAR_ENOUGH_SQUARED;
}

Grid atlas_grid(int factors) {
    const AtlasShape s = ATLAS_SHAPES[factors];
    return grid_of(s.columns, s.rows, 0, 24);
}

Grid classes_grid() { return grid_of(6, 5, 22, 0); }

Point cell_centre(const Grid& g, int slot) {
    const int column = slot % g.columns, row = slot / g.columns;
    return {g.origin_x + column * g.cell_w + g.cell_w / 2 + g.centre_dx,
            g.origin_y + row * g.cell_h + g.cell_h / 2 - g.centre_dy};
}

int cell_at(const Grid& g, int x, int y) {
    if (x < g.origin_x || y < g.origin_y) return -1;
    const int column = (x - g.origin_x) / g.cell_w, row = (y - g.origin_y) / g.cell_h;
    if (column >= g.columns || row >= g.rows) return -1;
    return row * g.columns + column;
}

const LatticePicture& lattice_picture(int factors) {
    static bracket::FlipLattice lattice;
    if (picture.factors == factors) return picture;
    bracket::build_flip_lattice(factors - 1, lattice);
    picture.factors = factors;
    picture.count = lattice.count;
    picture.lattice = &lattice;
    if (factors == 5 || factors == 6) {
        // flip_lattice's pages 1 and 2, figure for figure.
        const lattice::LatticeGeometry& g = lattice::lattice_geometry(factors == 5 ? 1 : 2);
        picture.radius = g.radius;
        picture.halo = g.halo;
        picture.title = {g.title.x, g.title.y};
        for (int i = 0; i < lattice.count; ++i) {
            const lattice::Point c = lattice::figure_centre(g, lattice, i);
            picture.centre[i] = {c.x, c.y};
        }
    } else {
        place_small_lattice(picture);
    }
    return picture;
}

int lattice_figure_at(int factors, int x, int y) {
    const LatticePicture& p = lattice_picture(factors);
    for (int g = 0; g < p.count; ++g) {
        const long dx = x - p.centre[g].x, dy = y - p.centre[g].y;
        if (dx * dx + dy * dy <= static_cast<long>(p.radius) * p.radius) return g;
    }
    return -1;
}

}  // namespace explorer
