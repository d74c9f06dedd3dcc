// The families' figures drawn headless: each stays inside the box it is
// given, at any size, and shows every product of the bracketing in the
// product's own colour and no other.
#include "raster_fixture.h"

#include "family_figures.h"

#include <set>
#include <string>
#include <utility>

namespace {

using namespace raster_testing;

class FamilyFigures : public RasterTest {};

TEST_F(FamilyFigures, EachStaysInItsBoxAndShowsEveryProductInItsColour) {
    const figure::Box boxes[] = {{10, 10, 380, 280}, {420, 300, 120, 90}, {600, 40, 61, 47}};
    const char* bracketings[] = {"(x((xx)(xx)))", "((((xx)x)x)x)", "(x(x(x(x(x(xx))))))", "((xx)x)"};
    for (const char* text : bracketings) {
        const bracket::Shape shape = bracket::parse_shape(text).shape;
        const int products = shape.factors - 1;
        for (int f = 0; f < figure::FAMILY_FIGURE_COUNT; ++f) {
            const figure::FamilyFigure kind = static_cast<figure::FamilyFigure>(f);
            for (const figure::Box& box : boxes) {
                raster::clear_page();
                figure::draw_family_figure(shape, kind, box);
                const PixelSet ink = drawn();
                const std::string what = std::string(figure::family_figure_name(kind)) + " of " + text + " in " +
                                         std::to_string(box.w) + "x" + std::to_string(box.h);
                ASSERT_FALSE(ink.empty()) << what;
                for (const Pixel& p : ink) {
                    ASSERT_TRUE(figure::inside(box, p.first, p.second))
                        << what << ": (" << p.first << "," << p.second << ") outside";
                }
                if (box.w < 100) continue;  // the small box is for staying inside only
                for (int slot = 1; slot <= 6; ++slot) {
                    const bool used = slot <= products;
                    EXPECT_EQ(!pixels_of(raster::palette.colours[slot]).empty(), used) << what << ", colour " << slot;
                }
            }
        }
    }
}

TEST_F(FamilyFigures, AProductHasOneColourInEveryFamily) {
    // ((xx)x): the reduction finds (xx) first, so the inner product is the
    // first colour and the whole the second, in the parse tree as in the
    // polygon; its binary tree's root is the whole product.
    const bracket::Shape shape = bracket::parse_shape("((xx)x)").shape;
    const figure::ProductColours colours = figure::product_colours(shape);
    EXPECT_EQ(colours.index[0], 1) << "the whole product, reduced last";
    EXPECT_EQ(colours.index[1], 0) << "(xx), reduced first";
    raster::clear_page();
    figure::draw_family_figure(shape, figure::FamilyFigure::binary_tree, {0, 0, 200, 200});
    // The root is the topmost node: its colour is the second.
    int top_second = 800, top_first = 800;
    for (const Pixel& p : pixels_of(raster::palette.colours[2])) top_second = std::min(top_second, p.second);
    for (const Pixel& p : pixels_of(raster::palette.colours[1])) top_first = std::min(top_first, p.second);
    EXPECT_LT(top_second, top_first) << "the root of the binary tree is the whole product";
}

// A click on either tree names a diagonal only on an inner edge, whose flip
// is the rotation there; every inner edge can be clicked. Scanning the
// figures of every bracketing of five and six factors in the explorer's
// cells: the diagonals named are exactly the triangulation's.
TEST_F(FamilyFigures, EveryInnerEdgeOfEitherTreeNamesItsDiagonal) {
    const figure::Box page = {4, 34, 700, 536};
    for (const figure::FamilyFigure tree : {figure::FamilyFigure::parse_tree, figure::FamilyFigure::binary_tree}) {
        const figure::Box cell = figure::family_cell(page, tree);
        for (int factors : {5, 6}) {
            for (std::int32_t rank = 0; rank < bracket::bracketing_count(factors); ++rank) {
                const bracket::Shape shape = bracket::unrank(factors, rank);
                const bracket::Triangulation t = bracket::triangulation_of(shape);
                std::set<std::pair<int, int>> named, diagonals;
                for (int a = 0; a <= factors; ++a)
                    for (int b = a + 2; b <= factors; ++b)
                        if (bracket::has_diagonal(t, {a, b})) diagonals.insert({a, b});
                for (int y = cell.y; y < cell.y + cell.h; y += 2) {
                    for (int x = cell.x; x < cell.x + cell.w; x += 2) {
                        bracket::Chord d{};
                        if (figure::tree_edge_at(shape, tree, cell, x, y, d)) named.insert({d.low, d.high});
                    }
                }
                EXPECT_EQ(named, diagonals) << figure::family_figure_name(tree) << ", " << factors << " factors, bracketing "
                                            << rank;
            }
        }
        bracket::Chord d{};
        EXPECT_FALSE(figure::tree_edge_at(bracket::unrank(5, 0), figure::FamilyFigure::dyck_path, cell, cell.x + 10,
                                          cell.y + 10, d));
    }
}

TEST_F(FamilyFigures, NamesAreReadBack) {
    for (int f = 0; f < figure::FAMILY_FIGURE_COUNT; ++f) {
        figure::FamilyFigure back{};
        const auto kind = static_cast<figure::FamilyFigure>(f);
        ASSERT_TRUE(figure::family_figure_of_name(figure::family_figure_name(kind), back));
        EXPECT_EQ(back, kind);
    }
    figure::FamilyFigure none{};
    EXPECT_FALSE(figure::family_figure_of_name("tree", none));
}

}  // namespace
