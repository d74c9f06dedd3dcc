// The pages of flip_lattice: the bracketings of five and of six factors as
// triangulated polygons, every figure in the row of its rank, every flip a
// line between two figures; then one figure per class of the hexagon and of
// the octagon under rotation and reflection, with the size of its class.
#ifndef FLIP_LATTICE_LATTICE_PAGES_H
#define FLIP_LATTICE_LATTICE_PAGES_H

#include "bracket_core.h"
#include "display.h"
#include "flip_graph.h"
#include "symmetry_classes.h"

namespace lattice {

using bracket::FlipEdge;
using bracket::FlipLattice;
using bracket::SymmetryClasses;

constexpr int LAST_LEVEL = 6;  // the octagon's classes on page 3
constexpr int PAGE_COUNT = 3;
constexpr int FIVE_FACTORS = 4;  // level of page 1, the hexagons
constexpr int SIX_FACTORS = 5;   // level of page 2, the heptagons
constexpr int HEXAGON_LEVEL = 4;
constexpr int OCTAGON_LEVEL = 6;

struct Point {
    int x;
    int y;
};

// How the figures of one lattice page are drawn and where their rows lie.
struct LatticeGeometry {
    int level;
    int radius;           // of the polygon's circle
    int halo;             // radius of the clear disc around a figure, over the lines
    int bottom_row_y;     // centre y of rank 0
    int row_step;         // from one rank up to the next
    const int* centre_x;  // per table index of the level
    Point title;          // top-left corner of the page's one line of text
};

// The title's box is no wider than this (at the kit's font size) and is kept
// clear of figures and lines.
constexpr int TITLE_WIDTH = 320, TITLE_HEIGHT = 24;

const LatticeGeometry& lattice_geometry(int page);  // page 1 or 2

// Centre of entry g's figure on a lattice page: its x from the geometry, its
// row from its rank.
Point figure_centre(const LatticeGeometry& geometry, const FlipLattice& lattice, int g);

// The lattice of page 1 or 2, built on first use.
const FlipLattice& page_lattice(int page);

// Page 3: where the figure of class c of the hexagon (HEXAGON_LEVEL) or the
// octagon (OCTAGON_LEVEL) goes; its size is written under it.
constexpr int CLASS_RADIUS = 40;
Point class_centre(int level, int c);

// The triangulated polygon of a bracketing of `level` around `centre`, with
// the atlas' vertex markers, its triangles filled in reduction order.
void draw_figure(const char* bracketing, int level, Point centre, int radius);

// Draws page 1, 2 or 3 on the Screen, which the caller has cleared. `table`
// must be built up to LAST_LEVEL.
void draw_flip_page(const bracket::BracketTable& table, int page);

// Draws every page in turn; present(page_number) shows page 1 .. 3 and
// returns when the user is done with it. The Screen is cleared after each
// page, the last included.
template <typename Present>
void draw_flip_pages(const bracket::BracketTable& table, Present&& present) {
    for (int page = 1; page <= PAGE_COUNT; ++page) {
        draw_flip_page(table, page);
        present(page);
        raster::clear_page();
    }
}

}  // namespace lattice

#endif
