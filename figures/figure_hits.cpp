#include "figure_hits.h"

namespace figure {

namespace {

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

}  // namespace

bool diagonal_at(const PolygonLayout& layout, const bracket::Triangulation& t, int x, int y, bracket::Chord& hit) {
    constexpr long NEAR_ENOUGH_SQUARED = static_cast<long>(DIAGONAL_REACH) * DIAGONAL_REACH;
    const int* vx = layout.corners.x;
    const int* vy = layout.corners.y;
    const int n = bracket::vertices_of(t.factors);
    long best = NEAR_ENOUGH_SQUARED + 1;
    for (int a = 0; a < n; ++a) {
        for (int b = a + 1; b < n; ++b) {
            if (!bracket::has_diagonal(t, {a, b})) continue;
            const long d = squared_distance_to_segment(x, y, vx[a], vy[a], vx[b], vy[b]);
            if (d < best) {
                best = d;
                hit = {a, b};
            }
        }
    }
    return best <= NEAR_ENOUGH_SQUARED;
}

}  // namespace figure
