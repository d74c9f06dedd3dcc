#include "lattice_layout.h"

#include "figure_hits.h"
#include "rasterisers.h"

namespace figure {

namespace {

constexpr Style LATTICE_FIGURE = {1, false};

// Column of each figure, by rank in the order; the rows come from the
// lattice's ranks. Found once, by a search over the columns (annealing, then
// coordinate descent), so that every line passes at least two pixels outside
// the halo of each figure it does not join, halos stay apart, and few lines
// cross: 3 crossings among the 21 hexagon lines, 82 among the 84 heptagon
// lines. The tests check all but the crossings.
constexpr int HEXAGON_X[14] = {
    295, 215, 570, 375, 520, 265, 200, 600, 410, 390, 455, 265, 550, 440,
};
constexpr int HEPTAGON_X[42] = {
    155, 185, 310, 240, 275, 175, 205, 400, 415, 395, 495, 355, 550, 480,
    95, 115, 295, 235, 270, 175, 200, 85, 190, 570, 425, 375, 295, 210,
    580, 685, 365, 650, 575, 365, 460, 245, 285, 640, 555, 535, 335, 335,
};

struct SearchedRows {
    int factors;
    int radius;
    int halo;
    int bottom_row_y;  // centre y of rank 0
    int row_step;      // from one rank up to the next
    const int* centre_x;
    Point title;
};

constexpr SearchedRows SEARCHED[] = {
    {5, 30, 33, 565, 83, HEXAGON_X, {10, 8}},
    {6, 18, 21, 578, 55, HEPTAGON_X, {470, 8}},
};

}  // namespace

bool searched_lattice_layout(const bracket::FlipLattice& lattice, LatticeLayout& layout) {
    for (const SearchedRows& rows : SEARCHED) {
        if (rows.factors != lattice.factors) continue;
        layout.factors = lattice.factors;
        layout.radius = rows.radius;
        layout.halo = rows.halo;
        layout.title = rows.title;
        layout.count = lattice.count;
        for (int g = 0; g < lattice.count; ++g) {
            layout.centre[g] = {rows.centre_x[g], rows.bottom_row_y - rows.row_step * lattice.rank[g]};
        }
        return true;
    }
    return false;
}

LatticeLayout spread_lattice_layout(const bracket::FlipLattice& l, const Box& box, int radius, int halo, Point title) {
    LatticeLayout layout{};
    layout.factors = l.factors;
    layout.radius = radius;
    layout.halo = halo;
    layout.title = title;
    layout.count = l.count;
    const int bottom_y = box.y + box.h;
    const int row_step = l.top_rank == 0 ? 0 : box.h / l.top_rank;
    for (int rank = 0; rank <= l.top_rank; ++rank) {
        int in_row = 0;
        for (int g = 0; g < l.count; ++g) in_row += l.rank[g] == rank ? 1 : 0;
        int place = 0;
        for (int g = 0; g < l.count; ++g) {
            if (l.rank[g] != rank) continue;
            layout.centre[g] = {box.x + (place + 1) * box.w / (in_row + 1), bottom_y - row_step * rank};
            ++place;
        }
    }
    return layout;
}

void draw_lattice(const bracket::FlipLattice& lattice, const LatticeLayout& layout) {
    raster::draw_text(layout.title.x, layout.title.y, "%d factors: %d bracketings, %d flips", lattice.factors,
                      lattice.count, lattice.flip_count);
    const std::uint32_t ink = raster::palette.colours[0];
    // Lines first, centre to centre; each figure then clears its halo over
    // them and is drawn on clear ground, as it would be alone: the fill stops
    // only at ink, so a line left under a figure would cut its triangles.
    for (int e = 0; e < lattice.flip_count; ++e) {
        const Point from = layout.centre[lattice.flips[e].lower];
        const Point to = layout.centre[lattice.flips[e].upper];
        raster::draw_line(from.x, from.y, to.x, to.y, ink);
    }
    bracket::Shape shape = bracket::first_shape(lattice.factors);
    for (int g = 0; g < lattice.count; ++g, bracket::next_shape(shape)) {
        const Point c = layout.centre[g];
        raster::draw_disc(c.x, c.y, layout.halo, raster::palette.background);
        draw_bracketing(shape, {c.x, c.y, layout.radius}, LATTICE_FIGURE);
    }
}

int lattice_figure_at(const LatticeLayout& layout, int x, int y) {
    for (int g = 0; g < layout.count; ++g) {
        if (within_frame({layout.centre[g].x, layout.centre[g].y, layout.radius}, x, y)) return g;
    }
    return -1;
}

}  // namespace figure
