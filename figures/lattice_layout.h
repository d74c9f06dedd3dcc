// The flip graph of one size drawn whole: a figure per bracketing, in the
// row of its rank (the longest chain of rewrites up from the left-nested
// bracketing), a line per flip, and where each figure stands for a click.
#ifndef FIGURES_LATTICE_LAYOUT_H
#define FIGURES_LATTICE_LAYOUT_H

#include "bracket_core.h"
#include "figure.h"

namespace figure {

struct Point {
    int x;
    int y;
};

struct LatticeLayout {
    int factors;
    int radius;  // of each figure's circle
    int halo;    // radius of the clear disc around a figure, over the lines
    Point title; // top-left corner of the one line of text
    int count;
    Point centre[bracket::LATTICE_CAPACITY];  // by rank in the order
};

// The title's box is no wider than this (at the kit's font size) and is kept
// clear of figures and lines.
constexpr int TITLE_WIDTH = 320, TITLE_HEIGHT = 24;

// Five and six factors on the 800 x 600 page, with columns found once by a
// search so that lines keep clear of the figures they do not join (false
// for any other size).
bool searched_lattice_layout(const bracket::FlipLattice& lattice, LatticeLayout& layout);

// Any size: each row's figures spread evenly across `box`, rank 0 on its
// bottom edge and the top rank on its top edge.
LatticeLayout spread_lattice_layout(const bracket::FlipLattice& lattice, const Box& box, int radius, int halo,
                                    Point title);

// The title "F factors: C bracketings, E flips", every flip as a line from
// centre to centre, then each figure on a clear disc over the lines.
void draw_lattice(const bracket::FlipLattice& lattice, const LatticeLayout& layout);

// The bracketing whose figure is under (x, y), or -1.
int lattice_figure_at(const LatticeLayout& layout, int x, int y);

}  // namespace figure

#endif
