/*
 * Checks where a polygon's vertices land, what is drawn around them and how triangles between them
 * are filled. layout_polygon comes first in every test: it fills raster::polygon_layout and draws
 * the markers, and paint_triangle then takes indexes of those vertices. The fill colour follows
 * the global raster::triangle_ordinal, which the tests set themselves before painting.
 */
#include "raster_fixture.h"

#include "polygon.h"

#include <cmath>

namespace {

using namespace raster_testing;
using raster::palette;

// Centre (250, 200) and radius 100, so vertex 5 lies straight to the right at (350, 200). The last
// value asks for the vertex numbers.
constexpr raster::PolygonParameters HEXAGON = {6, 250, 200, 100, 2, true};
constexpr raster::PolygonParameters OCTAGON_CELL = {8, 60, 60, 40, 1, false};

class Polygon : public RasterTest {};

TEST_F(Polygon, VerticesLandOnTheirPixels) {
    // Coordinates are cut to whole pixels, not rounded: in the first octagon 60 + 40 * sin(67.5
    // degrees) is about 96.96 and is listed as 96.
    struct Case { raster::PolygonParameters parameters; std::vector<Pixel> vertices; };
    const Case cases[] = {
        {HEXAGON, {{300, 113}, {200, 113}, {150, 199}, {199, 286}, {300, 286}, {350, 200}}},
        {OCTAGON_CELL, {{75, 23}, {44, 23}, {23, 44}, {23, 75}, {44, 96}, {75, 96}, {96, 75}, {96, 44}}},
        {{8, 660, 540, 40, 1, false}, {{675, 503}, {644, 503}, {623, 524}, {623, 555}, {644, 576}, {675, 576}, {696, 555}, {696, 524}}},
    };
    for (const Case& c : cases) {
        raster::clear_page();
        raster::layout_polygon(c.parameters);
        for (std::size_t i = 0; i < c.vertices.size(); ++i) {
            EXPECT_EQ(raster::polygon_layout.x[i], c.vertices[i].first) << "vertex " << i;
            EXPECT_EQ(raster::polygon_layout.y[i], c.vertices[i].second) << "vertex " << i;
            EXPECT_EQ(raster::get_pixel(c.vertices[i].first, c.vertices[i].second), palette.colours[0]);
        }
    }
}

TEST_F(Polygon, MarkersAndNumbersAreInk) {
    raster::layout_polygon(OCTAGON_CELL);
    PixelSet plus_signs;
    for (int i = 0; i < 8; ++i) {
        const int x = raster::polygon_layout.x[i], y = raster::polygon_layout.y[i];
        for (const Pixel& p : PixelSet{{x, y}, {x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) plus_signs.insert(p);
    }
    EXPECT_EQ(drawn(), plus_signs) << "an octagon cell draws only its eight markers, no numbers";

    raster::clear_page();
    raster::layout_polygon(HEXAGON);
    // Each number's glyph starts near its listed top-left corner.
    const Pixel corners[] = {{280, 88}, {180, 103}, {130, 189}, {209, 276}, {310, 276}, {360, 175}};
    for (const Pixel& corner : corners) {
        int ink_pixels = 0;
        for (int y = corner.second; y < corner.second + 24; ++y)
            for (int x = corner.first; x < corner.first + 14; ++x) ink_pixels += raster::get_pixel(x, y) == palette.colours[0];
        // A marker has just five pixels, so even a whole one inside the window would not pass for
        // a number.
        EXPECT_GT(ink_pixels, 5) << "no number at (" << corner.first << "," << corner.second << ")";
    }
}

// Twice the signed area of (a, b, p): which side of a -> b the point p lies.
double side(Pixel a, Pixel b, double px, double py) {
    // For a = (0, 0), b = (10, 0) and p = (0, 5) this is 10 * 5 - 0 = 50; divided by the length of
    // a -> b it gives the distance, 5.
    return (b.first - a.first) * (py - a.second) - (b.second - a.second) * (px - a.first);
}

TEST_F(Polygon, TriangleIsOutlinedAndFilledUpToItsSides) {
    struct Case { int first, second, third; Pixel centroid; };
    const Case cases[] = {{1, 2, 0, {216, 141}}, {4, 5, 0, {316, 199}}, {2, 3, 4, {216, 257}}};
    for (const Case& c : cases) {
        raster::clear_page();
        raster::layout_polygon({6, 250, 200, 100, 2, false});
        raster::triangle_ordinal = 4;
        raster::paint_triangle(c.first, c.second, c.third);
        const std::uint32_t yellow = palette.colours[4];
        EXPECT_EQ(raster::get_pixel(c.centroid.first, c.centroid.second), yellow);

        const Pixel a{raster::polygon_layout.x[c.first], raster::polygon_layout.y[c.first]};
        const Pixel b{raster::polygon_layout.x[c.second], raster::polygon_layout.y[c.second]};
        const Pixel d{raster::polygon_layout.x[c.third], raster::polygon_layout.y[c.third]};
        // The vertices may turn in either direction. In the first case side is 0 - 86 * 100 =
        // -8600, so orientation is -1 and makes the distances positive inside.
        const double orientation = side(a, b, d.first, d.second) > 0 ? 1 : -1;
        const double ab = std::hypot(b.first - a.first, b.second - a.second);
        const double bd = std::hypot(d.first - b.first, d.second - b.second);
        const double da = std::hypot(a.first - d.first, a.second - d.second);
        for (int y = 0; y < raster::SCREEN_HEIGHT; ++y) {
            for (int x = 0; x < raster::SCREEN_WIDTH; ++x) {
                // Signed distances to the three sides, positive inside.
                const double s1 = orientation * side(a, b, x, y) / ab;
                const double s2 = orientation * side(b, d, x, y) / bd;
                const double s3 = orientation * side(d, a, x, y) / da;
                const double inside = std::min({s1, s2, s3});
                const std::uint32_t here = raster::get_pixel(x, y);
                // Fill must stay strictly inside all three sides, while a pixel within 1.5 of a
                // side may have any other colour, which leaves room for the stepped outline.
                // ASSERT ends the test at the first bad pixel instead of reporting thousands.
                if (here == yellow) {
                    ASSERT_GT(inside, 0) << "fill over the outline at (" << x << "," << y << ")";
                } else if (inside > 1.5) {
                    ASSERT_NE(here, palette.background) << "unfilled inside at (" << x << "," << y << ")";
                }
            }
        }
    }
}

TEST_F(Polygon, FillColourFollowsTheOrdinal) {
    raster::layout_polygon(OCTAGON_CELL);
    const int fan[6][3] = {{6, 7, 0}, {5, 6, 0}, {4, 5, 0}, {3, 4, 0}, {2, 3, 0}, {1, 2, 0}};
    raster::triangle_ordinal = 0;
    for (const auto& t : fan) {
        // Raised before painting, so the first triangle gets 1 and none gets colours[0], the ink.
        ++raster::triangle_ordinal;
        raster::paint_triangle(t[0], t[1], t[2]);
    }
    // Colours are read only after all six are painted, so a later fill that spills over an earlier
    // centre shows too. The first centre is x = (96 + 96 + 75) / 3 = 89, y = (75 + 44 + 23) / 3 =
    // 47.
    for (int k = 0; k < 6; ++k) {
        const int* t = fan[k];
        const int cx = (raster::polygon_layout.x[t[0]] + raster::polygon_layout.x[t[1]] + raster::polygon_layout.x[t[2]]) / 3;
        const int cy = (raster::polygon_layout.y[t[0]] + raster::polygon_layout.y[t[1]] + raster::polygon_layout.y[t[2]]) / 3;
        EXPECT_EQ(raster::get_pixel(cx, cy), palette.colours[k + 1]) << "triangle " << k + 1;
    }
    EXPECT_EQ(pixels_of(palette.colours[6]).empty(), false) << "the sixth triangle is cyan";
}

}  // namespace
