// What is at a pixel of a figure: the answer to a click, from the same
// layout the figure was drawn with.
#ifndef FIGURES_FIGURE_HITS_H
#define FIGURES_FIGURE_HITS_H

#include "bracket_core.h"
#include "figure.h"

namespace figure {

// A click this near a diagonal's line (in pixels) hits it.
constexpr int DIAGONAL_REACH = 6;

// The diagonal of t nearest to (x, y), if one passes within DIAGONAL_REACH
// of it.
bool diagonal_at(const PolygonLayout& layout, const bracket::Triangulation& t, int x, int y, bracket::Chord& hit);

// Whether (x, y) lies on the disc of `frame`'s circle, edge included.
constexpr bool within_frame(const Frame& frame, int x, int y) {
    const long dx = x - frame.centre_x, dy = y - frame.centre_y;
    return dx * dx + dy * dy <= static_cast<long>(frame.radius) * frame.radius;
}

}  // namespace figure

#endif
