// The figure of a bracketing: its triangulated polygon, drawn through the
// kit into a frame of any size, each triangle filled with the colour of its
// place in the reduction.
//
// Drawing takes everything it needs as arguments: the frame, the style, the
// vertex places laid out for this figure, the triangle's index. Nothing is
// left behind between one figure and the next.
#ifndef FIGURES_FIGURE_H
#define FIGURES_FIGURE_H

#include "bracket_core.h"
#include "display.h"
#include "polygon.h"

#include <cstdint>

namespace figure {

static_assert(bracket::vertices_of(bracket::MAX_FACTORS) <= raster::MAX_POLYGON_VERTICES,
              "the kit places the corners of the largest polygon");

// Where a figure stands: the circle its polygon's vertices lie on.
struct Frame {
    int centre_x;
    int centre_y;
    int radius;
};

struct Box {
    int x, y, w, h;
};

constexpr bool inside(const Box& b, int x, int y) { return x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h; }

// The largest circle in `box`, `margin` pixels inside its shorter side (room
// for the vertex numbers, say): a figure drawn for the size it is given.
constexpr Frame frame_in_box(const Box& box, int margin) {
    const int side = box.w < box.h ? box.w : box.h;
    return Frame{box.x + box.w / 2, box.y + box.h / 2, side / 2 - margin};
}

struct Style {
    int marker_radius;  // of the ink disc on each vertex
    bool numbered;      // each vertex's number beside it
    // The text size the numbers are drawn at (the caller's), which sets how
    // far from its vertex each stands.
    int number_size = raster::FONT_SIZE;
};

// The vertices of the polygon of a bracketing of `factors` factors as they
// stand in a frame; vertex i is the corner a triangle names by the number i.
struct PolygonLayout {
    int factors;
    raster::PolygonCorners corners;
};

// Where the vertices go, without drawing: for finding what a click hit, and
// for drawing in an order of the caller's own.
PolygonLayout place_vertices(int factors, Frame frame);

// Places the vertices and marks each with an ink disc and, if the style
// asks, its number beside it.
PolygonLayout layout_polygon(int factors, Frame frame, Style style);

// The vertex markers and numbers of a layout.
void mark_vertices(const PolygonLayout& layout, Style style);

// The Palette slot of the fill of triangle `index` (0 for the first of its
// figure): the six fill colours in turn, again from the seventh on.
constexpr int colour_slot(int index) { return index % (raster::COLOUR_SLOTS - 1) + 1; }

// Ink one pixel to either side of the line from vertex a to vertex b, across
// and along: with the line itself, drawn before, three pixels wide (what a
// flip put in).
void widen_line(const PolygonLayout& layout, int a, int b);

// The line from vertex a to vertex b, `width` pixels wide (1 and up), in
// ink: the line and its copies moved up to width / 2 pixels across and
// along.
void thick_line(const PolygonLayout& layout, int a, int b, int width);

// Outlines the triangle in ink, first -> second -> third -> first, and fills
// it with the colour of `index`.
void paint_triangle(const PolygonLayout& layout, const bracket::Triangle& triangle, int index);

// The whole figure: the vertices laid out and marked, then every triangle in
// reduction order.
// With `colours`, the k-th triangle of the reduction takes colours[k]'s
// colour slot instead of its own index's (the explorer keeps a triangle's
// colour through a flip).
void draw_bracketing(const bracket::Shape& shape, Frame frame, Style style, const std::int8_t* colours = nullptr);

}  // namespace figure

#endif
