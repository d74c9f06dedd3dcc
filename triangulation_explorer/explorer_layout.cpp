#include "explorer_layout.h"

#include "figure_hits.h"

namespace explorer {

namespace {


// The atlas keeps the original atlas' 49 figures to a page from the octagon
// on; smaller sizes have fewer triangulations than that, shown larger.
struct AtlasShape {
    int columns, rows;
};
constexpr AtlasShape ATLAS_SHAPES[MOST_FACTORS + 1] = {
    {1, 1}, {1, 1}, {1, 1}, {2, 1}, {3, 2}, {5, 3}, {7, 6}, {7, 7}, {7, 7}, {7, 7}, {7, 7}, {7, 7}, {7, 7},
};

constexpr int GRID_LEFT = 4, GRID_TOP = 34, GRID_W = PANEL_X - 12, GRID_H = 536;

constexpr Box GRID_BOX = {GRID_LEFT, GRID_TOP, GRID_W, GRID_H};

// The lattices without searched columns (three and four factors): rows
// spread across the page left of the controls.
constexpr Box SPREAD_LATTICE = {0, 100, PANEL_X - 20, 380};
constexpr int SPREAD_RADIUS = 50, SPREAD_HALO = 53;
constexpr Point SPREAD_TITLE = {10, 8};

}  // namespace

Command control_at(int x, int y) {
    for (const Control& c : CONTROLS) {
        if (inside(c.box, x, y)) return c.command;
    }
    return Command::none;
}

figure::PolygonLayout step_layout(int factors) { return figure::place_vertices(factors, STEP_FRAME); }

bool diagonal_at(int factors, std::int32_t rank, int x, int y, bracket::Chord& hit) {
    const bracket::Triangulation t = bracket::triangulation_of(bracket::unrank(factors, rank));
    return figure::diagonal_at(step_layout(factors), t, x, y, hit);
}

Grid atlas_grid(int factors) {
    const AtlasShape s = ATLAS_SHAPES[factors];
    return figure::grid_in_box(GRID_BOX, s.columns, s.rows, 0, 24);
}

Grid classes_grid() { return figure::grid_in_box(GRID_BOX, 6, 5, 22, 0); }

Point cell_centre(const Grid& g, int slot) {
    const figure::Frame f = figure::cell_frame(g, slot);
    return {f.centre_x, f.centre_y};
}

const LatticePicture& lattice_picture(int factors) {
    static bracket::FlipLattice lattice;
    static LatticePicture picture{};
    if (picture.lattice != nullptr && picture.layout.factors == factors) return picture;
    bracket::build_flip_lattice(factors, lattice);
    picture.lattice = &lattice;
    // Five and six factors as flip_lattice's pages 1 and 2, figure for figure.
    if (!figure::searched_lattice_layout(lattice, picture.layout)) {
        picture.layout = figure::spread_lattice_layout(lattice, SPREAD_LATTICE, SPREAD_RADIUS, SPREAD_HALO, SPREAD_TITLE);
    }
    return picture;
}

int lattice_figure_at(int factors, int x, int y) { return figure::lattice_figure_at(lattice_picture(factors).layout, x, y); }

}  // namespace explorer
