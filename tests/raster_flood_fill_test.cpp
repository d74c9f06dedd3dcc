#include "raster_fixture.h"

#include "flood_fill.h"
#include "rasterisers.h"

namespace {

using namespace raster_testing;
using raster::palette;

class FloodFill : public RasterTest {
protected:
    std::uint32_t ink() const { return palette.colours[0]; }
    std::uint32_t red() const { return palette.colours[1]; }
    std::uint32_t green() const { return palette.colours[2]; }

    void outline_rectangle(int left, int top, int right, int bottom) {
        raster::draw_line(left, top, right, top, ink());
        raster::draw_line(right, top, right, bottom, ink());
        raster::draw_line(right, bottom, left, bottom, ink());
        raster::draw_line(left, bottom, left, top, ink());
    }

    static PixelSet rectangle(int left, int top, int right, int bottom) {
        PixelSet set;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) set.insert({x, y});
        return set;
    }
};

TEST_F(FloodFill, FillsTheInsideOfAnInkRectangleExactly) {
    struct Case { int left, top, right, bottom, seed_x, seed_y; std::size_t count; };
    const Case cases[] = {
        {10, 10, 20, 20, 15, 15, 81},
        {10, 10, 14, 12, 12, 11, 3},  // one run; all eight seeds meet ink
        {30, 40, 31, 42, 30, 41, 0},  // no inside at all: the seed is ink
    };
    for (const Case& c : cases) {
        raster::clear_page();
        outline_rectangle(c.left, c.top, c.right, c.bottom);
        const PixelSet outline = drawn();
        raster::flood_fill(c.seed_x, c.seed_y, red(), ink());
        const PixelSet filled = pixels_of(red());
        EXPECT_EQ(filled.size(), c.count);
        if (c.count > 0) {
            EXPECT_EQ(filled, rectangle(c.left + 1, c.top + 1, c.right - 1, c.bottom - 1)) << describe(filled);
        }
        EXPECT_EQ(pixels_of(ink()), outline) << "the outline changed";
    }
}

TEST_F(FloodFill, SeedsOnInkOrOnTheFillColourChangeNothing) {
    outline_rectangle(10, 10, 20, 20);
    raster::flood_fill(15, 15, red(), ink());
    const PixelSet ink_before = pixels_of(ink());
    const PixelSet red_before = pixels_of(red());

    raster::flood_fill(15, 15, red(), ink());  // a second fill of the same region
    raster::flood_fill(10, 15, green(), ink());  // on the outline
    raster::flood_fill(15, 15, ink(), ink());    // fill colour equal to the border
    EXPECT_EQ(pixels_of(ink()), ink_before);
    EXPECT_EQ(pixels_of(red()), red_before);
    EXPECT_TRUE(pixels_of(green()).empty());
}

TEST_F(FloodFill, PaintsOverEveryColourButTheBorder) {
    outline_rectangle(10, 10, 20, 20);
    raster::put_pixel(12, 12, green());
    raster::put_pixel(17, 18, palette.colours[5]);
    raster::put_pixel(14, 16, red());  // already the fill colour, not the seed: painted over like the rest
    raster::flood_fill(15, 15, red(), ink());
    EXPECT_EQ(pixels_of(red()), rectangle(11, 11, 19, 19));
    EXPECT_TRUE(pixels_of(green()).empty());
}

TEST_F(FloodFill, OutlineWithInkGlyphsInsideFlowsAroundThem) {
    outline_rectangle(10, 10, 30, 30);
    raster::draw_line(15, 15, 18, 15, ink());  // a stroke of ink inside, like text
    raster::flood_fill(20, 25, red(), ink());
    PixelSet expected = rectangle(11, 11, 29, 29);
    for (int x = 15; x <= 18; ++x) expected.erase({x, 15});
    EXPECT_EQ(pixels_of(red()), expected);
}

TEST_F(FloodFill, ARegionReachingTheEdgesStaysOnTheScreen) {
    // No border at all: the whole page is the region. Seeding never reaches
    // row 0, so that row alone keeps its colour; a run that starts in column
    // 0 seeds a column left of the screen, which must be skipped.
    raster::flood_fill(400, 300, red(), ink());
    EXPECT_EQ(drawn(), rectangle(0, 1, 799, 599));
    EXPECT_EQ(pixels_of(red()), rectangle(0, 1, 799, 599));
    expect_guards_untouched();

    // A pocket open to the left edge and the top edge.
    raster::clear_page();
    raster::draw_line(0, 50, 60, 50, ink());
    raster::draw_line(60, 50, 60, 0, ink());
    raster::flood_fill(0, 20, green(), ink());
    EXPECT_EQ(pixels_of(green()), rectangle(0, 1, 59, 49));
    raster::flood_fill(799, 599, red(), ink());
    EXPECT_EQ(pixels_of(green()).size(), 60u * 49u) << "the fill outside leaked into the pocket";
}

}  // namespace
