// Regular polygons on the Screen: where their corners fall, and a triangle
// between three of them outlined in ink and filled.
#ifndef RASTER_POLYGON_H
#define RASTER_POLYGON_H

#include <cstdint>

namespace raster {

// The most corners a polygon may have here; the directions of each count
// are kept once worked out.
constexpr int MAX_POLYGON_VERTICES = 24;

// Screen position of each corner; corner i is the one a caller names i.
struct PolygonCorners {
    int x[MAX_POLYGON_VERTICES];
    int y[MAX_POLYGON_VERTICES];
};

// The corners of the regular polygon of 3 to MAX_POLYGON_VERTICES corners
// on the circle around (centre_x, centre_y): corner 0 up and to the right,
// then counter-clockwise on the screen. Pure: draws nothing.
PolygonCorners regular_polygon(int vertex_count, int centre_x, int centre_y, int radius);

// Outlines the triangle in ink, corner 0 -> 1 -> 2 -> 0 (lines depend on
// direction), then fills it from its centroid with `fill`, or hands the
// fill to the draw target.
void outline_and_fill_triangle(const int x[3], const int y[3], std::uint32_t fill);

}  // namespace raster

#endif
