/*
 * Draws a bracketing as a polygon cut into filled triangles, and offers the separate stages to
 * callers with an order of their own. place_vertices only computes corners; layout_polygon also
 * marks them, and the resulting layout is what the painting and line functions read their
 * coordinates from. Vertices are marked before triangles are painted.
 */
#include "figure.h"

#include "rasterisers.h"

namespace figure {

PolygonLayout place_vertices(int factors, Frame frame) {
    return PolygonLayout{factors, raster::regular_polygon(bracket::vertices_of(factors), frame.centre_x, frame.centre_y,
                                                   frame.radius)};
}

void mark_vertices(const PolygonLayout& layout, Style style) {
    const int n = bracket::vertices_of(layout.factors);
    for (int i = 0; i < n; ++i) {
        const int x = layout.corners.x[i];
        const int y = layout.corners.y[i];
        raster::draw_disc(x, y, style.marker_radius, raster::palette.colours[0]);
        if (style.numbered) {
            // Left of the vertices on the left half, right of the others;
            // above the top quarter's, level with the rest.
            const int dx = i < (n + 1) / 2 ? -20 : 10;
            // With 8 vertices, 0, 1 and 7 are lifted by 25 and the rest by 10.
            const int dy = (i < (n + 1) / 4 || i > 3 * n / 4) ? -25 : -10;
            const int size = style.number_size;
            // The offsets are meant for FONT_SIZE and scale with the style's size, multiplied
            // first so that the division loses little.
            raster::draw_text(x + dx * size / raster::FONT_SIZE, y + dy * size / raster::FONT_SIZE, "%d", i);
        }
    }
}

PolygonLayout layout_polygon(int factors, Frame frame, Style style) {
    const PolygonLayout layout = place_vertices(factors, frame);
    mark_vertices(layout, style);
    return layout;
}

void paint_triangle(const PolygonLayout& layout, const bracket::Triangle& t, int index) {
    const int x[3] = {layout.corners.x[t.first], layout.corners.x[t.second], layout.corners.x[t.third]};
    const int y[3] = {layout.corners.y[t.first], layout.corners.y[t.second], layout.corners.y[t.third]};
    raster::outline_and_fill_triangle(x, y, raster::palette.colours[colour_slot(index)]);
}

namespace {

// The line from vertex a to vertex b moved 1 to width / 2 pixels across and
// along, either way: what makes it `width` pixels wide, but the line itself.
void ink_beside(const PolygonLayout& layout, int a, int b, int width) {
    const int* vx = layout.corners.x;
    const int* vy = layout.corners.y;
    const std::uint32_t ink = raster::palette.colours[0];
    // For width 3 the offsets are -1 and 1, for width 4 they are -1, 1 and 2, and for width 1
    // there are none. Offset 0 is the line itself, left to the caller.
    for (int o = -(width - 1) / 2; o <= width / 2; ++o) {
        if (o == 0) continue;
        raster::draw_line(vx[a] + o, vy[a], vx[b] + o, vy[b], ink);
        raster::draw_line(vx[a], vy[a] + o, vx[b], vy[b] + o, ink);
    }
}

}  // namespace

void widen_line(const PolygonLayout& layout, int a, int b) { ink_beside(layout, a, b, 3); }

void thick_line(const PolygonLayout& layout, int a, int b, int width) {
    raster::draw_line(layout.corners.x[a], layout.corners.y[a], layout.corners.x[b], layout.corners.y[b],
                      raster::palette.colours[0]);
    ink_beside(layout, a, b, width);
}

void draw_bracketing(const bracket::Shape& shape, Frame frame, Style style, const std::int8_t* colours) {
    const PolygonLayout layout = layout_polygon(shape.factors, frame, style);
    const bracket::ReducedTriangles reduced = bracket::reduction_triangles(shape);
    // The colours are indexed by reduction step, so the array needs an entry for each triangle.
    for (int k = 0; k < reduced.count; ++k) paint_triangle(layout, reduced.triangles[k], colours ? colours[k] : k);
}

}  // namespace figure
