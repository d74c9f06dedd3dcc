/*
 * Turns the text of a bracketing into a checked request, then draws that request as a triangulated
 * polygon. draw_figure_page checks nothing itself, so read_figure must have returned true for the
 * request first.
 */
#include "figure_page.h"

#include "polygon.h"
#include "span_reduction.h"

#include <cstdio>

namespace {

// The polygon fills the page but for its numbers: those of the top vertices
// stand 25 px above them, those on the left 20 px to the left.
constexpr raster::PolygonParameters FIGURE = {0, 400, 300, 250, 2, true};

}  // namespace

bool read_figure(const char* text, bool numbered, FigureRequest& figure) {
    // On either failure only the problem text is written; the shape, spelling and numbering of the
    // request stay as they were.
    const bracket::ParsedShape parsed = bracket::parse_shape(text);
    if (!parsed.ok) {
        std::snprintf(figure.problem, sizeof figure.problem, "%s at character %d", parsed.problem, parsed.position);
        return false;
    }
    if (parsed.shape.factors < LEAST_FIGURE_FACTORS) {
        std::snprintf(figure.problem, sizeof figure.problem, "a figure needs %d to %d factors, not %d",
                      LEAST_FIGURE_FACTORS, bracket::MAX_FACTORS, parsed.shape.factors);
        return false;
    }
    figure.shape = parsed.shape;
    // The reduction later runs on this spelling, made from the parsed shape, and not on the text
    // as it was typed.
    bracket::spell(figure.shape, figure.text);
    figure.numbered = numbered;
    figure.problem[0] = 0;
    return true;
}

void draw_figure_page(const FigureRequest& figure) {
    const int factors = figure.shape.factors;
    raster::PolygonParameters polygon = FIGURE;
    // Replaces the 0 in FIGURE: five factors give a hexagon, which its reduction cuts into four
    // triangles.
    polygon.vertex_count = factors + 1;
    polygon.numbered = figure.numbered;
    raster::layout_polygon(polygon);
    const bracket::ReducedTriangles reduced = bracket::reduction_triangles(figure.text, factors);
    raster::triangle_ordinal = 0;
    for (int i = 0; i < reduced.count; ++i) {
        ++raster::triangle_ordinal;
        const bracket::Triangle& t = reduced.triangles[i];
        raster::paint_triangle(t.first, t.second, t.third);
    }
}
