/*
 * Finds the diagonal that a click names. diagonal_at first turns away clicks near a vertex, then
 * compares the exact distances from to_segment over the diagonals of the triangulation, and last
 * asks within_reach whether the winner is close enough. The comparison stays in integer fractions,
 * so no rounding can decide between two diagonals.
 */
#include "figure_hits.h"

namespace figure {

namespace {

long long squared(long long v) { return v * v; }

// Whether (px, py) is within DIAGONAL_REACH of the segment, measured to its
// nearest point rounded to whole pixels: the reach clicks have always had,
// a little over DIAGONAL_REACH across a slanted line.
bool within_reach(int px, int py, int ax, int ay, int bx, int by) {
    const long long dx = bx - ax, dy = by - ay;
    const long long length_squared = dx * dx + dy * dy;
    long long along = (px - ax) * dx + (py - ay) * dy;
    if (along < 0) along = 0;
    if (along > length_squared) along = length_squared;
    // The division truncates the offset from (ax, ay) towards zero. A segment of length 0 has no
    // direction, so its one point is taken.
    const long long nx = ax + (length_squared == 0 ? 0 : dx * along / length_squared);
    const long long ny = ay + (length_squared == 0 ? 0 : dy * along / length_squared);
    return squared(px - nx) + squared(py - ny) <= squared(DIAGONAL_REACH);
}

bool near_a_vertex(const PolygonLayout& layout, int n, int x, int y) {
    for (int v = 0; v < n; ++v) {
        const long long d = squared(x - layout.corners.x[v]) + squared(y - layout.corners.y[v]);
        if (d <= squared(VERTEX_REACH)) return true;
    }
    return false;
}

}  // namespace

// Cross-multiplying keeps the order only because both denominators are positive: to_segment gives
// 1 or a nonzero squared length.
bool nearer(const SquaredDistance& a, const SquaredDistance& b) { return a.num * b.den < b.num * a.den; }

bool same(const SquaredDistance& a, const SquaredDistance& b) { return a.num * b.den == b.num * a.den; }

SquaredDistance to_segment(int px, int py, int ax, int ay, int bx, int by) {
    const long long dx = bx - ax, dy = by - ay;
    const long long along = (px - ax) * dx + (py - ay) * dy;
    const long long length_squared = dx * dx + dy * dy;
    if (along <= 0 || length_squared == 0) return {squared(px - ax) + squared(py - ay), 1};
    if (along >= length_squared) return {squared(px - bx) + squared(py - by), 1};
    // Strictly between the ends the distance is |cross| / length, squared here. From (4, 0) to the
    // segment (0, 0)-(4, 3) cross is 12, so the result is 144 / 25, a distance of 2.4 pixels.
    const long long cross = (px - ax) * dy - (py - ay) * dx;
    return {cross * cross, length_squared};
}

// hit is overwritten as the search goes, so it means something only when the result is true.
bool diagonal_at(const PolygonLayout& layout, const bracket::Triangulation& t, int x, int y, bracket::Chord& hit) {
    const int n = bracket::vertices_of(t.factors);
    if (near_a_vertex(layout, n, x, y)) return false;
    const int* vx = layout.corners.x;
    const int* vy = layout.corners.y;
    SquaredDistance best{};
    bool found = false, tied = false;
    for (int a = 0; a < n; ++a) {
        for (int b = a + 1; b < n; ++b) {
            if (!bracket::has_diagonal(t, {a, b})) continue;
            const SquaredDistance d = to_segment(x, y, vx[a], vy[a], vx[b], vy[b]);
            if (!found || nearer(d, best)) {
                best = d;
                hit = {a, b};
                found = true;
                // A tie counts only at the smallest distance; a nearer diagonal cancels one found
                // further out.
                tied = false;
            } else if (same(d, best)) {
                tied = true;
            }
        }
    }
    return found && !tied && within_reach(x, y, vx[hit.low], vy[hit.low], vx[hit.high], vy[hit.high]);
}

}  // namespace figure
