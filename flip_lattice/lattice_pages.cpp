#include "lattice_pages.h"

#include "polygon.h"
#include "rasterisers.h"

namespace lattice {

namespace {

constexpr int MARKER_RADIUS = 1;  // as in the atlas
constexpr int TITLE_X = 10;       // of page 3's headings

// Column of each figure, by table index; the rows come from the ranks. Found
// once, by a search over the columns (annealing, then coordinate descent), so
// that every line passes at least two pixels outside the halo of each figure
// it does not join, halos stay apart, and few lines cross: 3 crossings among
// the 21 hexagon lines, 82 among the 84 heptagon lines. The tests check all
// but the crossings.
constexpr int HEXAGON_X[14] = {
    295, 215, 570, 375, 520, 265, 200, 600, 410, 390, 455, 265, 550, 440,
};
constexpr int HEPTAGON_X[42] = {
    155, 185, 310, 240, 275, 175, 205, 400, 415, 395, 495, 355, 550, 480,
    95, 115, 295, 235, 270, 175, 200, 85, 190, 570, 425, 375, 295, 210,
    580, 685, 365, 650, 575, 365, 460, 245, 285, 640, 555, 535, 335, 335,
};

constexpr LatticeGeometry HEXAGONS = {FIVE_FACTORS, 30, 33, 565, 83, HEXAGON_X, {10, 8}};
constexpr LatticeGeometry HEPTAGONS = {SIX_FACTORS, 18, 21, 578, 55, HEPTAGON_X, {470, 8}};

FlipLattice lattices[2];
bool built[2] = {false, false};

void draw_lattice_page(const bracket::BracketTable& table, int page) {
    const LatticeGeometry& geometry = lattice_geometry(page);
    const FlipLattice& lattice = page_lattice(page);
    raster::draw_text(geometry.title.x, geometry.title.y, "%d factors: %d bracketings, %d flips", lattice.level + 1,
                      lattice.count, lattice.flip_count);
    const std::uint32_t ink = raster::palette.colours[0];
    // Lines first, centre to centre; each figure then clears its halo over
    // them and is drawn on clear ground, as it would be alone: the fill stops
    // only at ink, so a line left under a figure would cut its triangles.
    for (int e = 0; e < lattice.flip_count; ++e) {
        const Point from = figure_centre(geometry, lattice, lattice.flips[e].lower);
        const Point to = figure_centre(geometry, lattice, lattice.flips[e].upper);
        raster::draw_line(from.x, from.y, to.x, to.y, ink);
    }
    for (int g = 0; g < lattice.count; ++g) {
        const Point centre = figure_centre(geometry, lattice, g);
        raster::draw_disc(centre.x, centre.y, geometry.halo, raster::palette.background);
        draw_figure(table.entries[geometry.level][g], geometry.level, centre, geometry.radius);
    }
}

// Page 3: a row of hexagons, then two rows of octagons, the size of each
// class under its figure.
constexpr int PAGE3_TITLE_Y = 8;
constexpr int HEXAGON_HEADING_Y = 40, HEXAGON_ROW_Y = 130, HEXAGON_FIRST_X = 280, HEXAGON_STEP_X = 120;
constexpr int OCTAGON_HEADING_Y = 215, OCTAGON_ROW_Y = 310, OCTAGON_FIRST_X = 100, OCTAGON_STEP_X = 120;
constexpr int OCTAGON_ROW_STEP = 150, OCTAGONS_PER_ROW = 6;
constexpr int SIZE_DX = -8, SIZE_DY = 46;  // the size's top-left corner from the figure's centre

void draw_class_figure(const bracket::BracketTable& table, int level, const SymmetryClasses& classes, int c,
                       Point centre) {
    draw_figure(table.entries[level][classes.representative[c]], level, centre, CLASS_RADIUS);
    raster::draw_text(centre.x + SIZE_DX, centre.y + SIZE_DY, "%d", classes.size[c]);
}

void draw_classes_page(const bracket::BracketTable& table) {
    static SymmetryClasses hexagon_classes, octagon_classes, octagon_turns;
    bracket::sort_into_classes(HEXAGON_LEVEL, bracket::Symmetries::rotation_and_reflection, hexagon_classes);
    bracket::sort_into_classes(OCTAGON_LEVEL, bracket::Symmetries::rotation_and_reflection, octagon_classes);
    bracket::sort_into_classes(OCTAGON_LEVEL, bracket::Symmetries::rotation, octagon_turns);

    raster::draw_text(TITLE_X, PAGE3_TITLE_Y, "%s", "Triangulations up to rotation and reflection");
    raster::draw_text(TITLE_X, HEXAGON_HEADING_Y, "hexagon: %d in %d classes", table.counts[HEXAGON_LEVEL],
                      hexagon_classes.count);
    for (int c = 0; c < hexagon_classes.count; ++c) {
        draw_class_figure(table, HEXAGON_LEVEL, hexagon_classes, c, class_centre(HEXAGON_LEVEL, c));
    }
    raster::draw_text(TITLE_X, OCTAGON_HEADING_Y, "octagon: %d in %d classes (%d under rotation alone)",
                      table.counts[OCTAGON_LEVEL], octagon_classes.count, octagon_turns.count);
    for (int c = 0; c < octagon_classes.count; ++c) {
        draw_class_figure(table, OCTAGON_LEVEL, octagon_classes, c, class_centre(OCTAGON_LEVEL, c));
    }
}

}  // namespace

Point class_centre(int level, int c) {
    if (level == HEXAGON_LEVEL) return {HEXAGON_FIRST_X + HEXAGON_STEP_X * c, HEXAGON_ROW_Y};
    return {OCTAGON_FIRST_X + OCTAGON_STEP_X * (c % OCTAGONS_PER_ROW),
            OCTAGON_ROW_Y + OCTAGON_ROW_STEP * (c / OCTAGONS_PER_ROW)};
}

const LatticeGeometry& lattice_geometry(int page) { return page == 1 ? HEXAGONS : HEPTAGONS; }

Point figure_centre(const LatticeGeometry& geometry, const FlipLattice& lattice, int g) {
    return {geometry.centre_x[g], geometry.bottom_row_y - geometry.row_step * lattice.rank[g]};
}

const FlipLattice& page_lattice(int page) {
    const int slot = page == 1 ? 0 : 1;
    if (!built[slot]) {
        bracket::build_flip_lattice(lattice_geometry(page).level, lattices[slot]);
        built[slot] = true;
    }
    return lattices[slot];
}

void draw_figure(const char* bracketing, int level, Point centre, int radius) {
    const int vertex_count = level + 2;
    bracket::TokenList list = bracket::tokenize(bracketing, bracket::characters_of_level(level));
    raster::layout_polygon({vertex_count, centre.x, centre.y, radius, MARKER_RADIUS, false});
    raster::triangle_ordinal = 0;
    bracket::reduce_all(
        list, vertex_count,
        [](const bracket::Triangle& t) {
            ++raster::triangle_ordinal;
            raster::paint_triangle(t.first, t.second, t.third);
        },
        bracket::NoNotification{});
}

void draw_flip_page(const bracket::BracketTable& table, int page) {
    if (page == 3) {
        draw_classes_page(table);
    } else {
        draw_lattice_page(table, page);
    }
}

}  // namespace lattice
