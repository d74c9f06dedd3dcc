// Regular polygons and their triangles: the picture of one triangulation.
#ifndef RASTER_POLYGON_H
#define RASTER_POLYGON_H

namespace raster {

// The polygon of twenty factors.
constexpr int MAX_VERTICES = 21;

// What differs between the figures of the two windowed programs.
struct PolygonParameters {
    int vertex_count;   // 3 to MAX_VERTICES
    int centre_x;
    int centre_y;
    int radius;
    int marker_radius;  // of the ink disc on each vertex
    bool numbered;      // draw each vertex's number beside it
};

// Screen position of each vertex of the current figure; vertex i is the
// corner that a triangle names by the number i.
struct PolygonLayout {
    int x[MAX_VERTICES];
    int y[MAX_VERTICES];
};

extern PolygonLayout polygon_layout;

// Place of the triangle being painted within its figure, 1 for the first;
// selects its fill colour. The caller sets it to 0 before a figure and raises
// it just before each paint_triangle.
extern int triangle_ordinal;

// Places the vertices on the circle (vertex 0 up and to the right, then
// counter-clockwise on the screen), marks each with an ink disc and, if
// asked, writes its number beside it.
void layout_polygon(const PolygonParameters& parameters);

// The fill of triangle `ordinal` (1 for the first): the six fill colours in
// turn, again from the seventh triangle on.
int fill_colour_index(int ordinal);

// Outlines the triangle in ink, first -> second -> third -> first (lines
// depend on direction), then fills it from its centroid with
// palette.colours[fill_colour_index(triangle_ordinal)].
void paint_triangle(int first, int second, int third);

// Where layout_polygon puts the vertices, without drawing or changing
// polygon_layout: for finding what a click hit.
PolygonLayout polygon_vertices(const PolygonParameters& parameters);

}  // namespace raster

#endif
