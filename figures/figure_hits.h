// What is at a pixel of a figure: the answer to a click, from the same
// layout the figure was drawn with.
#ifndef FIGURES_FIGURE_HITS_H
#define FIGURES_FIGURE_HITS_H

#include "bracket_core.h"
#include "figure.h"

namespace figure {

// A click this near a diagonal's line (in pixels) hits it.
constexpr int DIAGONAL_REACH = 6;

// A click this near a vertex (in pixels) is on the vertex, and flips
// nothing: as many as n - 3 diagonals of n vertices may meet there, a few
// pixels apart, so the click names none of them. Larger than DIAGONAL_REACH, so that a click
// that hits a diagonal is always beside its inner part, never past an end.
constexpr int VERTEX_REACH = 10;
static_assert(VERTEX_REACH > DIAGONAL_REACH, "a hit lies beside a diagonal, not past its ends");

// A squared distance as the fraction num / den, compared exactly: on a line
// halfway between two diagonals a rounded distance would pick one of them.
// For any point of a page of a few thousand pixels the cross products stay
// far inside 64 bits.
struct SquaredDistance {
    long long num, den;
};
bool nearer(const SquaredDistance& a, const SquaredDistance& b);
bool same(const SquaredDistance& a, const SquaredDistance& b);
// From (px, py) to the nearest point of the segment from (ax, ay) to (bx, by).
SquaredDistance to_segment(int px, int py, int ax, int ay, int bx, int by);

// The diagonal of t nearest to (x, y), if it passes within DIAGONAL_REACH
// (to the nearest point in whole pixels), unless (x, y) is within
// VERTEX_REACH of a vertex. Nearest is exact: a point as near two diagonals
// as each other hits neither.
bool diagonal_at(const PolygonLayout& layout, const bracket::Triangulation& t, int x, int y, bracket::Chord& hit);

// Whether (x, y) lies on the disc of `frame`'s circle, edge included.
constexpr bool within_frame(const Frame& frame, int x, int y) {
    const long dx = x - frame.centre_x, dy = y - frame.centre_y;
    return dx * dx + dy * dy <= static_cast<long>(frame.radius) * frame.radius;
}

}  // namespace figure

#endif
