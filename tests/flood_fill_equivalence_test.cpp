// The kit's fill paints exactly the pixels of the plain recursive fill, on
// the figures of both programs and on rough random ground.
#include "raster_fixture.h"

#include "atlas_pages.h"
#include "flood_fill.h"
#include "rasterisers.h"
#include "recursive_flood_fill.h"
#include "step_pages.h"

#include <random>
#include <vector>

namespace {

using namespace raster_testing;
using raster::palette;

std::vector<std::uint32_t> snapshot() {
    std::vector<std::uint32_t> pixels;
    pixels.reserve(800 * 600);
    for (int y = 0; y < raster::SCREEN_HEIGHT; ++y)
        for (int x = 0; x < raster::SCREEN_WIDTH; ++x) pixels.push_back(raster::get_pixel(x, y));
    return pixels;
}

void restore(const std::vector<std::uint32_t>& pixels) {
    for (int y = 0; y < raster::SCREEN_HEIGHT; ++y)
        for (int x = 0; x < raster::SCREEN_WIDTH; ++x)
            raster::put_pixel(x, y, pixels[static_cast<std::size_t>(y) * 800 + static_cast<std::size_t>(x)]);
}

std::string first_difference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return "first difference at (" + std::to_string(i % 800) + "," + std::to_string(i / 800) + ")";
    return "";
}

struct Seed {
    int x, y;
    std::uint32_t fill;
};

// Runs the same seeds through both fills from the same ground.
void expect_same_fills(const std::vector<Seed>& seeds, const std::string& what) {
    const std::vector<std::uint32_t> ground = snapshot();
    for (const Seed& s : seeds) raster::flood_fill(s.x, s.y, s.fill, palette.colours[0]);
    const std::vector<std::uint32_t> kit = snapshot();
    restore(ground);
    for (const Seed& s : seeds) reference::recursive_flood_fill(s.x, s.y, s.fill, palette.colours[0]);
    const std::vector<std::uint32_t> recursive = snapshot();
    EXPECT_EQ(first_difference(kit, recursive), "") << what;
    EXPECT_NE(first_difference(kit, ground), "") << what << ": nothing was filled at all";
}

class FillEquivalence : public RasterTest {};

// A figure's outlines, markers and numbers, then its fills seeded at the
// centroids: the outline of a later triangle never lies inside an earlier
// one, so drawing all outlines first gives each fill the same border.
template <typename Triangles>
std::vector<Seed> outline_figure(const raster::PolygonParameters& p, const Triangles& triangles) {
    raster::layout_polygon(p);
    std::vector<Seed> seeds;
    const int* x = raster::polygon_layout.x;
    const int* y = raster::polygon_layout.y;
    int ordinal = 0;
    for (const auto& t : triangles) {
        raster::draw_line(x[t[0]], y[t[0]], x[t[1]], y[t[1]], palette.colours[0]);
        raster::draw_line(x[t[1]], y[t[1]], x[t[2]], y[t[2]], palette.colours[0]);
        raster::draw_line(x[t[2]], y[t[2]], x[t[0]], y[t[0]], palette.colours[0]);
        seeds.push_back({(x[t[0]] + x[t[1]] + x[t[2]]) / 3, (y[t[0]] + y[t[1]] + y[t[2]]) / 3, palette.colours[++ordinal]});
    }
    return seeds;
}

template <int Level>
std::vector<std::array<int, 3>> triangles_of(const char* bracketing) {
    bracket::TokenList list = bracket::tokenize(bracketing, bracket::characters_of_level(Level));
    std::vector<std::array<int, 3>> found;
    bracket::reduce_all(list, Level + 2, [&](const bracket::Triangle& t) { found.push_back({t.first, t.second, t.third}); },
                        bracket::NoNotification{});
    return found;
}

TEST_F(FillEquivalence, OnEveryFigureOfBothPrograms) {
    bracket::BracketTable table{};
    bracket::build_bracket_table<6>(table);
    for (int g = 0; g < 14; ++g) {
        raster::clear_page();
        const std::vector<Seed> seeds = outline_figure(steps::HEXAGON, triangles_of<4>(table.entries[4][g]));
        expect_same_fills(seeds, "hexagon page " + std::to_string(g + 1));
    }
    raster::clear_page();
    std::vector<Seed> seeds;
    atlas::CellCentre centre{atlas::CELL_ORIGIN, atlas::CELL_ORIGIN};
    for (int g = 0; g < 49; ++g) {
        const auto cell = outline_figure({8, centre.x, centre.y, 40, 1, false}, triangles_of<6>(table.entries[6][g]));
        seeds.insert(seeds.end(), cell.begin(), cell.end());
        atlas::advance_cell(centre);
    }
    expect_same_fills(seeds, "atlas page 1");
}

TEST_F(FillEquivalence, OnRandomGround) {
    std::mt19937 random(20261221);
    std::uniform_int_distribution<int> percent(0, 99);
    struct Field { int left, top, right, bottom, ink_percent; };
    // Boxes with an ink frame, and boxes open to the screen's edges.
    const Field fields[] = {
        {100, 100, 220, 200, 25}, {300, 50, 420, 170, 40}, {0, 0, 150, 120, 30},
        {650, 480, 799, 599, 35}, {0, 300, 60, 420, 20},  {500, 0, 799, 90, 45},
    };
    for (const Field& f : fields) {
        raster::clear_page();
        const bool framed = f.left > 0 && f.top > 0 && f.right < 799 && f.bottom < 599;
        if (framed) {
            raster::draw_line(f.left - 1, f.top - 1, f.right + 1, f.top - 1, palette.colours[0]);
            raster::draw_line(f.right + 1, f.top - 1, f.right + 1, f.bottom + 1, palette.colours[0]);
            raster::draw_line(f.right + 1, f.bottom + 1, f.left - 1, f.bottom + 1, palette.colours[0]);
            raster::draw_line(f.left - 1, f.bottom + 1, f.left - 1, f.top - 1, palette.colours[0]);
        } else {
            // Open ground would let the fills run over the whole screen; keep
            // them to the field with ink around what lies outside it.
            for (int y = 0; y < 600; ++y)
                for (int x = 0; x < 800; ++x)
                    if (x < f.left || x > f.right || y < f.top || y > f.bottom) raster::put_pixel(x, y, palette.colours[0]);
        }
        std::vector<Seed> seeds;
        for (int y = f.top; y <= f.bottom; ++y) {
            for (int x = f.left; x <= f.right; ++x) {
                const int roll = percent(random);
                if (roll < f.ink_percent) raster::put_pixel(x, y, palette.colours[0]);
                else if (roll < f.ink_percent + 5) raster::put_pixel(x, y, palette.colours[1 + roll % 6]);
            }
        }
        std::uniform_int_distribution<int> sx(f.left, f.right), sy(f.top, f.bottom), colour(1, 6);
        for (int n = 0; n < 40; ++n) seeds.push_back({sx(random), sy(random), palette.colours[colour(random)]});
        expect_same_fills(seeds, "field at (" + std::to_string(f.left) + "," + std::to_string(f.top) + ")");
    }
}

}  // namespace
