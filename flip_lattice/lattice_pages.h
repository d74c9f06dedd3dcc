// The pages of flip_lattice: the bracketings of five and of six factors as
// triangulated polygons, every figure in the row of its rank, every flip a
// line between two figures; then one figure per class of the hexagon and of
// the octagon under rotation and reflection, with the size of its class.
#ifndef FLIP_LATTICE_LATTICE_PAGES_H
#define FLIP_LATTICE_LATTICE_PAGES_H

#include "bracket_core.h"
#include "display.h"
#include "figure.h"
#include "flip_listing.h"
#include "lattice_layout.h"

namespace lattice {

using bracket::FlipEdge;
using bracket::FlipLattice;
using bracket::SymmetryClasses;
using figure::Point;

constexpr int PAGE_COUNT = 3;

// The lattice of page 1 or 2, built on first use.
const FlipLattice& page_lattice(int page);
// Where page 1 or 2 puts its figures.
const figure::LatticeLayout& page_layout(int page);

// Page 3: where the figure of class c of the hexagon (HEXAGON_FACTORS) or
// the octagon (OCTAGON_FACTORS) goes; its size is written under it.
constexpr int CLASS_RADIUS = 40;
Point class_centre(int factors, int c);

// Draws page 1, 2 or 3 on the Screen, which the caller has cleared.
void draw_flip_page(int page);

// Draws every page in turn; present(page_number) shows page 1 .. 3 and
// returns when the user is done with it. The Screen is cleared after each
// page, the last included.
template <typename Present>
void draw_flip_pages(Present&& present) {
    for (int page = 1; page <= PAGE_COUNT; ++page) {
        draw_flip_page(page);
        present(page);
        raster::clear_page();
    }
}

}  // namespace lattice

#endif
