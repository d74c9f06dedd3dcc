#include "explorer_drawing.h"

#include "display.h"
#include "flips.h"
#include "polygon.h"
#include "rasterisers.h"
#include "span_reduction.h"

namespace explorer {

namespace {

constexpr int FIGURE_MARKER = 1;  // as the atlas and flip_lattice mark the vertices

}  // namespace

std::uint32_t ink() { return raster::palette.colours[0]; }

void draw_figure(int factors, std::int32_t rank, Point centre, int radius) {
    char text[bracket::MAX_TEXT + 1];
    bracket::spell(bracket::unrank(factors, rank), text);
    const bracket::ReducedTriangles triangles = bracket::reduction_triangles(text, factors);
    raster::layout_polygon({factors + 1, centre.x, centre.y, radius, FIGURE_MARKER, false});
    raster::triangle_ordinal = 0;
    for (int k = 0; k < triangles.count; ++k) {
        const bracket::Triangle& t = triangles.triangles[k];
        ++raster::triangle_ordinal;
        raster::paint_triangle(t.first, t.second, t.third);
    }
}

}  // namespace explorer
