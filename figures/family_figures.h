// A bracketing's object in each Catalan family, drawn into a box of any
// size through the kit: the polygon, the parse tree, the binary tree, the
// Dyck path as a mountain range, the matching as arcs over its points, the
// permutation as its matrix of dots, the plane tree. Every figure marks the
// parts that stand for one product of the bracketing in that product's
// colour, the colour of its triangle in the polygon (its index in the
// reduction), so that one product is one colour in every family.
#ifndef FIGURES_FAMILY_FIGURES_H
#define FIGURES_FAMILY_FIGURES_H

#include "bracket_core.h"
#include "figure.h"

namespace figure {

enum class FamilyFigure { polygon, parse_tree, binary_tree, dyck_path, matching, permutation, plane_tree };

constexpr int FAMILY_FIGURE_COUNT = 7;

// "polygon", "parse-tree", "binary-tree", "dyck-path", "matching",
// "permutation", "plane-tree".
const char* family_figure_name(FamilyFigure figure);
bool family_figure_of_name(const char* name, FamilyFigure& figure);

// The index in the reduction of the product at each place of the preorder:
// the colour of that product's parts (colour_slot).
struct ProductColours {
    int index[bracket::MAX_FACTORS];
    bool ringed[bracket::MAX_FACTORS];  // ringed in every figure: the products a flip rotated
};
ProductColours product_colours(const bracket::Shape& shape);

// What a flip changed, shown in every figure: the diagonal it put in
// (drawn thick in the polygon) and the two products it rotated, the group
// of that diagonal and the one above it (ringed), by preorder place.
struct FlipChange {
    bool shown;
    bracket::Chord added;
    int upper, lower;
};
constexpr FlipChange NO_CHANGE = {false, {0, 0}, -1, -1};
// The change of a flip that put `added` into `after`.
FlipChange flip_change(const bracket::Shape& after, bracket::Chord added);

// The diagonal a group of the bracketing stands for, the one between its
// triangle and the one above it: factors f .. f + s - 1 are the polygon's
// chord (f, f + s), vertex factors + 1 being 0. Null place: the whole
// product, which stands for the side (0, 1) and no diagonal.
bracket::Chord chord_of_group(const bracket::Shape& shape, int place);

// Every product shown in its colour.
constexpr int ALL_PRODUCTS = bracket::MAX_FACTORS;

// Draws the figure inside `box` (nothing outside it), on the cleared page or
// beside others. The products the reduction finds from the `shown`-th on
// are drawn hollow (and the polygon's triangles left unfilled): the figure
// after `shown` steps.
// With `colours`, the product of the k-th step takes colours[k]'s colour
// slot instead of its own step's (the explorer keeps colours through flips).
void draw_family_figure(const bracket::Shape& shape, FamilyFigure figure, const Box& box, int shown = ALL_PRODUCTS,
                        const FlipChange& change = NO_CHANGE, const std::int8_t* colours = nullptr);

// Every family's figure, each in a cell of a grid filling `box`.
void draw_all_family_figures(const bracket::Shape& shape, const Box& box, int shown = ALL_PRODUCTS,
                             const FlipChange& change = NO_CHANGE, const std::int8_t* colours = nullptr);

// Where draw_all_family_figures puts the figure of a family, under its
// name, and where the polygon drawn into a box has its vertices: for
// finding what a click hit.
Box family_cell(const Box& box, FamilyFigure figure);
PolygonLayout family_polygon_layout(int factors, const Box& box);

// The inner edge of the parse tree or the binary tree drawn into `box`
// nearest (x, y), if it passes within DIAGONAL_REACH (figure_hits.h) and
// (x, y) is off both nodes' dots: the flip of `diagonal` rotates the tree
// there. As for diagonals, a point as near two edges as each other hits
// neither. False for any other figure.
bool tree_edge_at(const bracket::Shape& shape, FamilyFigure tree, const Box& box, int x, int y,
                  bracket::Chord& diagonal);

}  // namespace figure

#endif
