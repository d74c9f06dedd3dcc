#include "polygon.h"

#include "display.h"
#include "draw_target.h"
#include "flood_fill.h"
#include "rasterisers.h"

#include <cmath>

namespace raster {

PolygonLayout polygon_layout{};
int triangle_ordinal = 0;

namespace {

constexpr double PI = 3.141592653589793;
constexpr double HALF_PI = 1.5707963267948966;

// The angle and the position are carried in extended precision, which is
// what decides the pixel where an exact coordinate is a whole number: the
// true x of hexagon vertex 1 is 200 and the true y of vertex 2 is 200, and
// truncation of a value a hair below or above gives 199 or 200. Double
// precision throughout moves vertices 1 to 4 of the hexagon.
int vertex_x(const PolygonParameters& p, double cosine) {
    const long double x = static_cast<long double>(p.centre_x) + static_cast<long double>(p.radius) * cosine;
    return static_cast<int>(x);
}

int vertex_y(const PolygonParameters& p, double sine) {
    const long double y = static_cast<long double>(p.centre_y) - static_cast<long double>(p.radius) * sine;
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
    double cosine[MAX_VERTICES];
    double sine[MAX_VERTICES];
};

Directions directions[MAX_VERTICES + 1];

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

void layout_polygon(const PolygonParameters& p) {
    const int n = p.vertex_count;
    const Directions& d = directions_of(n);
    for (int i = 0; i < n; ++i) {
        const int x = vertex_x(p, d.cosine[i]);
        const int y = vertex_y(p, d.sine[i]);
        polygon_layout.x[i] = x;
        polygon_layout.y[i] = y;
        draw_disc(x, y, p.marker_radius, palette.colours[0]);
        if (p.numbered) {
            const int dx = i < (n + 1) / 2 ? -20 : 10;
            const int dy = (i < (n + 1) / 4 || i > 3 * n / 4) ? -25 : -10;
            draw_text(x + dx, y + dy, "%d", i);
        }
    }
}

int fill_colour_index(int ordinal) { return (ordinal - 1) % (COLOUR_SLOTS - 1) + 1; }

void paint_triangle(int first, int second, int third) {
    const int* x = polygon_layout.x;
    const int* y = polygon_layout.y;
    const std::uint32_t ink = palette.colours[0];
    draw_line(x[first], y[first], x[second], y[second], ink);
    draw_line(x[second], y[second], x[third], y[third], ink);
    draw_line(x[third], y[third], x[first], y[first], ink);
    const std::uint32_t fill = palette.colours[fill_colour_index(triangle_ordinal)];
    if (draw_target != nullptr) {
        const int corner_x[3] = {x[first], x[second], x[third]};
        const int corner_y[3] = {y[first], y[second], y[third]};
        draw_target->triangle(corner_x, corner_y, fill);
        return;
    }
    const int cx = (x[first] + x[second] + x[third]) / 3;
    const int cy = (y[first] + y[second] + y[third]) / 3;
    flood_fill(cx, cy, fill, ink);
}

PolygonLayout polygon_vertices(const PolygonParameters& p) {
    PolygonLayout layout{};
    const Directions& d = directions_of(p.vertex_count);
    for (int i = 0; i < p.vertex_count; ++i) {
        layout.x[i] = vertex_x(p, d.cosine[i]);
        layout.y[i] = vertex_y(p, d.sine[i]);
    }
    return layout;
}

}  // namespace raster
