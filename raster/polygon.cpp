#include "polygon.h"

#include "display.h"
#include "draw_target.h"
#include "flood_fill.h"
#include "rasterisers.h"

#include <cmath>

namespace raster {

namespace {

constexpr double PI = 3.141592653589793;
constexpr double HALF_PI = 1.5707963267948966;

// The angle and the position are carried in extended precision, which is
// what decides the pixel where an exact coordinate is a whole number: the
// true x of hexagon vertex 1 is 200 and the true y of vertex 2 is 200, and
// truncation of a value a hair below or above gives 199 or 200. Double
// precision throughout moves vertices 1 to 4 of the hexagon.
int vertex_x(int centre_x, int radius, double cosine) {
    const long double x = static_cast<long double>(centre_x) + static_cast<long double>(radius) * cosine;
    return static_cast<int>(x);
}

int vertex_y(int centre_y, int radius, double sine) {
    const long double y = static_cast<long double>(centre_y) - static_cast<long double>(radius) * sine;
    return static_cast<int>(y);
}

double vertex_angle(int i, int n) {
    const long double angle = (static_cast<long double>(HALF_PI) - static_cast<long double>(PI) / n) +
                              (static_cast<long double>(2 * i) * static_cast<long double>(PI)) / n;
    return static_cast<double>(angle);
}

// The cosine and sine of each vertex's angle depend on the vertex count
// alone; an atlas page lays out 49 octagons, so they are worked out once per
// count and kept. Entry n holds the polygon of n vertices.
struct Directions {
    bool known;
    double cosine[MAX_POLYGON_VERTICES];
    double sine[MAX_POLYGON_VERTICES];
};

Directions directions[MAX_POLYGON_VERTICES + 1];

const Directions& directions_of(int n) {
    Directions& d = directions[n];
    if (!d.known) {
        for (int i = 0; i < n; ++i) {
            const double angle = vertex_angle(i, n);
            d.cosine[i] = std::cos(angle);
            d.sine[i] = std::sin(angle);
        }
        d.known = true;
    }
    return d;
}

}  // namespace

PolygonCorners regular_polygon(int vertex_count, int centre_x, int centre_y, int radius) {
    PolygonCorners corners{};
    const Directions& d = directions_of(vertex_count);
    for (int i = 0; i < vertex_count; ++i) {
        corners.x[i] = vertex_x(centre_x, radius, d.cosine[i]);
        corners.y[i] = vertex_y(centre_y, radius, d.sine[i]);
    }
    return corners;
}

void outline_and_fill_triangle(const int x[3], const int y[3], std::uint32_t fill) {
    const std::uint32_t ink = palette.colours[0];
    draw_line(x[0], y[0], x[1], y[1], ink);
    draw_line(x[1], y[1], x[2], y[2], ink);
    draw_line(x[2], y[2], x[0], y[0], ink);
    if (const DrawTarget* target = current_draw_target()) {
        target->triangle(target->context, x, y, fill);
        return;
    }
    const int cx = (x[0] + x[1] + x[2]) / 3;
    const int cy = (y[0] + y[1] + y[2]) / 3;
    flood_fill(cx, cy, fill, ink);
}

}  // namespace raster
