/*
 * Compares lines and discs with listed pixel sets. Each case starts on a blank page, collects what
 * changed with drawn() and demands equality, so an extra pixel fails as surely as a missing one.
 * disc_pixels turns a short table of rows into such a set and leaves out what lies off the screen.
 */
#include "raster_fixture.h"

#include "rasterisers.h"

#include <vector>

namespace {

using namespace raster_testing;

class Rasterisers : public RasterTest {};

TEST_F(Rasterisers, LinesFollowTheirWalk) {
    struct Case { int x0, y0, x1, y1; std::vector<Pixel> pixels; };
    // The walk moves along one axis at a time, so a line has |dx| + |dy| + 1 pixels before
    // clipping, 5 + 2 + 1 = 8 in the first case, and no diagonal gaps.
    const Case cases[] = {
        {0, 0, 5, 2, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {4, 1}, {5, 1}, {5, 2}}},
        // The reverse direction gives a different set.
        {5, 2, 0, 0, {{5, 2}, {4, 2}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {0, 1}, {0, 0}}},
        {0, 0, 2, 5, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 3}, {1, 4}, {1, 5}, {2, 5}}},
        {0, 0, 3, 3, {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {3, 2}, {3, 3}}},
        {0, 0, 10, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0}, {10, 1}}},
        {7, 7, 7, 7, {{7, 7}}},
        {4, 9, 4, 6, {{4, 9}, {4, 8}, {4, 7}, {4, 6}}},
        {9, 3, 6, 3, {{9, 3}, {8, 3}, {7, 3}, {6, 3}}},
        // Leaves the screen on the right: only x <= 799 is plotted, nothing wraps.
        {790, 10, 810, 12, {{790, 10}, {791, 10}, {792, 10}, {793, 10}, {794, 10}, {795, 10}, {796, 10}, {797, 10}, {798, 10}, {799, 10}}},
        // Starts off the screen above and comes down into it.
        {3, -2, 3, 1, {{3, 0}, {3, 1}}},
    };
    for (const Case& c : cases) {
        raster::clear_page();
        raster::draw_line(c.x0, c.y0, c.x1, c.y1, raster::palette.colours[0]);
        // A set drops order and repeats: the test fixes which pixels are drawn, not when or how
        // often.
        const PixelSet expected(c.pixels.begin(), c.pixels.end());
        EXPECT_EQ(drawn(), expected) << "line (" << c.x0 << "," << c.y0 << ") to (" << c.x1 << "," << c.y1
                                     << ") drew" << describe(drawn());
    }
}

// Rows of a disc as (row offset, half-width) pairs.
PixelSet disc_pixels(int cx, int cy, const std::vector<std::pair<int, int>>& rows) {
    PixelSet set;
    for (const auto& [dy, half] : rows)
        for (int dx = -half; dx <= half; ++dx)
            if (raster::on_screen(cx + dx, cy + dy)) set.insert({cx + dx, cy + dy});
    return set;
}

TEST_F(Rasterisers, DiscShapesByRadius) {
    // A row of half-width h has 2h + 1 pixels, so radius 2 gives 3 + 5 + 5 + 5 + 3 = 21. A disc
    // can be fuller than dx * dx + dy * dy <= r * r: radius 3 includes (1, 3), though 1 + 9 = 10.
    struct Case { int r; std::size_t count; std::vector<std::pair<int, int>> rows; };
    const Case cases[] = {
        {0, 1, {{0, 0}}},
        {1, 5, {{-1, 0}, {0, 1}, {1, 0}}},
        {2, 21, {{-2, 1}, {-1, 2}, {0, 2}, {1, 2}, {2, 1}}},
        {3, 37, {{-3, 1}, {-2, 2}, {-1, 3}, {0, 3}, {1, 3}, {2, 2}, {3, 1}}},
        {4, 69, {{-4, 2}, {-3, 3}, {-2, 4}, {-1, 4}, {0, 4}, {1, 4}, {2, 4}, {3, 3}, {4, 2}}},
    };
    for (const Case& c : cases) {
        // This square is enough because the largest disc spans only 96 to 104; a radius above 10
        // would leave pixels for the next case.
        for (int y = 90; y < 111; ++y)
            for (int x = 90; x < 111; ++x) raster::put_pixel(x, y, raster::palette.background);
        raster::draw_disc(100, 100, c.r, raster::palette.colours[0]);
        const PixelSet got = drawn();
        EXPECT_EQ(got.size(), c.count) << "radius " << c.r;
        EXPECT_EQ(got, disc_pixels(100, 100, c.rows)) << "radius " << c.r << " drew" << describe(got);
    }
}

TEST_F(Rasterisers, DiscOnTheCornerKeepsToTheScreen) {
    raster::draw_disc(0, 0, 2, raster::palette.colours[0]);
    raster::draw_disc(799, 599, 2, raster::palette.colours[0]);
    // Clipping leaves each disc 3 + 3 + 2 = 8 of its 21 pixels.
    PixelSet expected = disc_pixels(0, 0, {{-2, 1}, {-1, 2}, {0, 2}, {1, 2}, {2, 1}});
    const PixelSet other = disc_pixels(799, 599, {{-2, 1}, {-1, 2}, {0, 2}, {1, 2}, {2, 1}});
    expected.insert(other.begin(), other.end());
    EXPECT_EQ(drawn(), expected) << describe(drawn());
}

}  // namespace
