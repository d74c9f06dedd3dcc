// The figure of a bracketing drawn through the kit: where its vertices
// land, its markers and numbers, its triangles and their colours.
#include "raster_fixture.h"

#include "figure.h"

#include <cmath>

namespace {

using namespace raster_testing;
using raster::palette;

// One polygon to draw. A product of n factors gives a polygon of n + 1 vertices, so 5 factors make
// a hexagon and 7 an octagon. The frame is centre x, centre y and radius.
struct PolygonCase {
    int factors;
    figure::Frame frame;
    figure::Style style;
};

constexpr PolygonCase HEXAGON = {5, {250, 200, 100}, {2, true}};
constexpr PolygonCase OCTAGON_CELL = {7, {60, 60, 40}, {1, false}};

// Puts the polygon on the current page as well as returning its vertices, so a test that draws a
// second one clears the page in between.
figure::PolygonLayout layout_polygon(const PolygonCase& c) { return figure::layout_polygon(c.factors, c.frame, c.style); }

class Polygon : public RasterTest {};

TEST_F(Polygon, VerticesLandOnTheirPixels) {
    struct Case { PolygonCase polygon; std::vector<Pixel> vertices; };
    // Vertices run anticlockwise on the screen from the one right of the top, and coordinates are
    // cut to whole pixels, not rounded. The octagon's vertex 7 lies at 22.5 degrees: 60 + 40 * cos
    // = 96.96 gives 96, and 60 - 40 * sin = 44.69 gives 44.
    const Case cases[] = {
        {HEXAGON, {{300, 113}, {200, 113}, {150, 199}, {199, 286}, {300, 286}, {350, 200}}},
        {OCTAGON_CELL, {{75, 23}, {44, 23}, {23, 44}, {23, 75}, {44, 96}, {75, 96}, {96, 75}, {96, 44}}},
        {{7, {660, 540, 40}, {1, false}}, {{675, 503}, {644, 503}, {623, 524}, {623, 555}, {644, 576}, {675, 576}, {696, 555}, {696, 524}}},
    };
    for (const Case& c : cases) {
        raster::clear_page();
        const figure::PolygonLayout layout = layout_polygon(c.polygon);
        const figure::PolygonLayout placed = figure::place_vertices(c.polygon.factors, c.polygon.frame);
        for (std::size_t i = 0; i < c.vertices.size(); ++i) {
            EXPECT_EQ(layout.corners.x[i], c.vertices[i].first) << "vertex " << i;
            EXPECT_EQ(layout.corners.y[i], c.vertices[i].second) << "vertex " << i;
            EXPECT_EQ(placed.corners.x[i], c.vertices[i].first) << "vertex " << i << ", placed without drawing";
            EXPECT_EQ(placed.corners.y[i], c.vertices[i].second) << "vertex " << i << ", placed without drawing";
            EXPECT_EQ(raster::get_pixel(c.vertices[i].first, c.vertices[i].second), palette.colours[0]);
        }
    }
}

TEST_F(Polygon, MarkersAndNumbersAreInk) {
    const figure::PolygonLayout octagon = layout_polygon(OCTAGON_CELL);
    // Each marker is a plus of five pixels, a vertex and its four neighbours, so eight markers
    // make 40 pixels. Comparing the whole set with everything drawn also rules out sides and stray
    // ink.
    PixelSet plus_signs;
    for (int i = 0; i < 8; ++i) {
        const int x = octagon.corners.x[i], y = octagon.corners.y[i];
        for (const Pixel& p : PixelSet{{x, y}, {x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) plus_signs.insert(p);
    }
    EXPECT_EQ(drawn(), plus_signs) << "an octagon cell draws only its eight markers, no numbers";

    raster::clear_page();
    layout_polygon(HEXAGON);
    // Each number's glyph starts near its listed top-left corner.
    const Pixel corners[] = {{280, 88}, {180, 103}, {130, 189}, {209, 276}, {310, 276}, {360, 175}};
    for (const Pixel& corner : corners) {
        // Counting ink in a box of 14 by 24 pixels leaves the glyph's exact shape open; more than
        // five pixels show that something was written there.
        int ink_pixels = 0;
        for (int y = corner.second; y < corner.second + 24; ++y)
            for (int x = corner.first; x < corner.first + 14; ++x) ink_pixels += raster::get_pixel(x, y) == palette.colours[0];
        EXPECT_GT(ink_pixels, 5) << "no number at (" << corner.first << "," << corner.second << ")";
    }
}

// Twice the signed area of (a, b, p): which side of a -> b the point p lies.
double side(Pixel a, Pixel b, double px, double py) {
    // Example with y growing downwards: a = (0, 0), b = (10, 0) and p = (0, 5) give 10 * 5 - 0 =
    // 50, positive for a point below the line. Dividing by the length of a -> b, 10, turns it into
    // the distance 5.
    return (b.first - a.first) * (py - a.second) - (b.second - a.second) * (px - a.first);
}

TEST_F(Polygon, TriangleIsOutlinedAndFilledUpToItsSides) {
    struct Case { int first, second, third; Pixel centroid; };
    const Case cases[] = {{1, 2, 0, {216, 141}}, {4, 5, 0, {316, 199}}, {2, 3, 4, {216, 257}}};
    for (const Case& c : cases) {
        raster::clear_page();
        const figure::PolygonLayout hexagon = figure::layout_polygon(5, HEXAGON.frame, {2, false});
        figure::paint_triangle(hexagon, {c.first, c.second, c.third}, 3);
        const std::uint32_t yellow = palette.colours[4];
        EXPECT_EQ(raster::get_pixel(c.centroid.first, c.centroid.second), yellow);

        const Pixel a{hexagon.corners.x[c.first], hexagon.corners.y[c.first]};
        const Pixel b{hexagon.corners.x[c.second], hexagon.corners.y[c.second]};
        const Pixel d{hexagon.corners.x[c.third], hexagon.corners.y[c.third]};
        // The vertices may run either way round, so the third one, which lies on the inner side of
        // a -> b, fixes the sign. For triangle 1, 2, 0 the value is -50 * 0 - 86 * 100 = -8600,
        // hence -1.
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
                if (here == yellow) {
                    ASSERT_GT(inside, 0) << "fill over the outline at (" << x << "," << y << ")";
                } else if (inside > 1.5) {
                    // Within 1.5 pixels of a side the rounding of the outline decides what a pixel
                    // holds, so only deeper points must be covered. Ink passes here as well as
                    // fill; background does not.
                    ASSERT_NE(here, palette.background) << "unfilled inside at (" << x << "," << y << ")";
                }
            }
        }
    }
}

TEST_F(Polygon, FillColourFollowsTheTrianglesIndexInWhateverOrderTheyArePainted) {
    const figure::PolygonLayout octagon = layout_polygon(OCTAGON_CELL);
    const bracket::Triangle fan[6] = {{6, 7, 0}, {5, 6, 0}, {4, 5, 0}, {3, 4, 0}, {2, 3, 0}, {1, 2, 0}};
    // Painted last to first: the colour is the index's, not a count of what
    // was painted before.
    for (int k = 5; k >= 0; --k) figure::paint_triangle(octagon, fan[k], k);
    for (int k = 0; k < 6; ++k) {
        const bracket::Triangle& t = fan[k];
        // The centroid, cut to whole pixels, stands for the triangle's inside. For {6, 7, 0}: x =
        // (96 + 96 + 75) / 3 = 89 and y = (75 + 44 + 23) / 3 = 47.
        const int cx = (octagon.corners.x[t.first] + octagon.corners.x[t.second] + octagon.corners.x[t.third]) / 3;
        const int cy = (octagon.corners.y[t.first] + octagon.corners.y[t.second] + octagon.corners.y[t.third]) / 3;
        EXPECT_EQ(raster::get_pixel(cx, cy), palette.colours[k + 1]) << "triangle " << k + 1;
    }
    EXPECT_EQ(pixels_of(palette.colours[6]).empty(), false) << "the sixth triangle is cyan";
    // Slots repeat after six: index % 6 + 1. Index 17 leaves 5 and so takes slot 6; slot 0, the
    // ink, is not a fill colour.
    const int slots[] = {1, 2, 3, 4, 5, 6, 1, 2, 6};
    const int indices[] = {0, 1, 2, 3, 4, 5, 6, 7, 17};
    for (int k = 0; k < 9; ++k) EXPECT_EQ(figure::colour_slot(indices[k]), slots[k]) << "index " << indices[k];
}

TEST_F(Polygon, AFigureDrawnIntoABoxStaysInsideIt) {
    struct Case { figure::Box box; int margin; figure::Frame frame; };
    // The radius is half the shorter side less the margin, with halves cut down: the box of 61 by
    // 41 at (600, 500) has its centre at (600 + 30, 500 + 20) and radius 20 - 2 = 18.
    const Case cases[] = {
        {{0, 0, 800, 600}, 30, {400, 300, 270}},
        {{100, 50, 200, 400}, 10, {200, 250, 90}},
        {{600, 500, 61, 41}, 2, {630, 520, 18}},
    };
    // Twelve factors make eleven triangles, indices 0 to 10, enough to use all six colours.
    const bracket::Shape shape = bracket::unrank(12, 12345);
    for (const Case& c : cases) {
        const figure::Frame frame = figure::frame_in_box(c.box, c.margin);
        EXPECT_EQ(frame.centre_x, c.frame.centre_x);
        EXPECT_EQ(frame.centre_y, c.frame.centre_y);
        EXPECT_EQ(frame.radius, c.frame.radius);
        raster::clear_page();
        figure::draw_bracketing(shape, frame, {1, false});
        const PixelSet ink = drawn();
        // An empty page would pass the loop below without testing a pixel.
        ASSERT_FALSE(ink.empty());
        for (const Pixel& p : ink) {
            ASSERT_TRUE(figure::inside(c.box, p.first, p.second)) << "(" << p.first << "," << p.second << ") outside the box";
        }
        // Every one of the eleven triangles is filled in its colour.
        for (int slot = 1; slot <= 6; ++slot) EXPECT_FALSE(pixels_of(palette.colours[slot]).empty()) << slot;
    }
}

}  // namespace
