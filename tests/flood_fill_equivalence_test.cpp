// The kit's fill paints exactly the pixels of the plain recursive fill, on
// the figures of both programs, on every page of both atlases, on ground
// made to break the one-run-a-row walk, and on rough random ground.
#include "raster_fixture.h"

#include "atlas_pages.h"
#include "draw_target.h"
#include "explorer.h"
#include "explorer_pages.h"
#include "flood_fill.h"
#include "rasterisers.h"
#include "recursive_flood_fill.h"
#include "step_pages.h"

#include <random>
#include <string>
#include <vector>

namespace {

using namespace raster_testing;
using raster::palette;

// Pixels are stored row by row, so (x, y) is at y * 800 + x. The functions restore and
// first_difference count on this layout and on the full 800 by 600 screen.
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

// An empty result means equal. Otherwise the index is turned back into a position: 1605 is (5,2),
// as 1605 = 2 * 800 + 5. The second vector must be at least as long as the first.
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
    // The seeds run one after another on the same screen, so a later fill meets the colours left
    // by earlier ones. Both fills therefore need the same order and, through restore, the same
    // starting pixels.
    for (const Seed& s : seeds) raster::flood_fill(s.x, s.y, s.fill, palette.colours[0]);
    const std::vector<std::uint32_t> kit = snapshot();
    restore(ground);
    for (const Seed& s : seeds) reference::recursive_flood_fill(s.x, s.y, s.fill, palette.colours[0]);
    const std::vector<std::uint32_t> recursive = snapshot();
    EXPECT_EQ(first_difference(kit, recursive), "") << what;
    // Two fills that both paint nothing would compare equal, so the ground must also have changed.
    // A list of seeds that all lie on ink would fail here.
    EXPECT_NE(first_difference(kit, ground), "") << what << ": nothing was filled at all";
}

class FillEquivalence : public RasterTest {};

// A figure's outlines, markers and numbers, then its fills seeded at the
// centroids: the outline of a later triangle never lies inside an earlier
// one, so drawing all outlines first gives each fill the same border.
template <typename Triangles>
std::vector<Seed> outline_figure(int factors, figure::Frame frame, figure::Style style, const Triangles& triangles) {
    const figure::PolygonLayout layout = figure::layout_polygon(factors, frame, style);
    std::vector<Seed> seeds;
    const int* x = layout.corners.x;
    const int* y = layout.corners.y;
    int ordinal = 0;
    for (const auto& t : triangles) {
        raster::draw_line(x[t[0]], y[t[0]], x[t[1]], y[t[1]], palette.colours[0]);
        raster::draw_line(x[t[1]], y[t[1]], x[t[2]], y[t[2]], palette.colours[0]);
        raster::draw_line(x[t[2]], y[t[2]], x[t[0]], y[t[0]], palette.colours[0]);
        // The counter is raised before use, so the first triangle takes colour 1 and no fill uses
        // colour 0, the ink that bounds it. A figure of n factors has n - 1 triangles: the
        // hexagon's 5 factors use colours 1 to 4, the octagon's 7 use 1 to 6. The seed is the
        // centroid rounded by integer division.
        seeds.push_back({(x[t[0]] + x[t[1]] + x[t[2]]) / 3, (y[t[0]] + y[t[1]] + y[t[2]]) / 3, palette.colours[++ordinal]});
    }
    return seeds;
}

// The named corners are copied into arrays because outline_figure reads them by index, as t[0] to
// t[2].
std::vector<std::array<int, 3>> triangles_of(const bracket::Shape& shape) {
    const bracket::ReducedTriangles reduced = bracket::reduction_triangles(shape);
    std::vector<std::array<int, 3>> found;
    for (int k = 0; k < reduced.count; ++k) {
        found.push_back({reduced.triangles[k].first, reduced.triangles[k].second, reduced.triangles[k].third});
    }
    return found;
}

TEST_F(FillEquivalence, OnEveryFigureOfBothPrograms) {
    for (int g = 0; g < 14; ++g) {
        raster::clear_page();
        const std::vector<Seed> seeds =
            outline_figure(5, steps::HEXAGON, steps::HEXAGON_STYLE, triangles_of(bracket::unrank(5, g)));
        expect_same_fills(seeds, "hexagon page " + std::to_string(g + 1));
    }
    raster::clear_page();
    // Here the outlines of all 49 cells are drawn before the first fill, and the seeds are
    // gathered into one list: 49 cells of 6 triangles make 294 seeds run over one screen.
    std::vector<Seed> seeds;
    atlas::CellCentre centre{atlas::CELL_ORIGIN, atlas::CELL_ORIGIN};
    for (int g = 0; g < 49; ++g) {
        const auto cell = outline_figure(7, {centre.x, centre.y, 40}, {1, false}, triangles_of(bracket::unrank(7, g)));
        seeds.insert(seeds.end(), cell.begin(), cell.end());
        atlas::advance_cell(centre);
    }
    expect_same_fills(seeds, "atlas page 1");
}

// A page as its primitives, in order, recorded through a draw target, so
// that it can be painted again with either fill.
struct Primitive {
    enum Kind { line, disc, triangle, text, clear } kind;
    int v[6];
    std::uint32_t colour;
    std::string words;
};

// The recorder below holds the address of this vector and hands it to the callbacks as their first
// argument. They capture nothing and reach it only that way.
std::vector<Primitive> recorded;

// The callbacks are given by position, in the order line, disc, triangle, text and clear, and must
// keep to the order in which DrawTarget takes them.
const raster::DrawTarget recorder{
    &recorded,
    [](void* into, int x0, int y0, int x1, int y1, std::uint32_t c) {
        static_cast<std::vector<Primitive>*>(into)->push_back({Primitive::line, {x0, y0, x1, y1, 0, 0}, c, ""});
    },
    [](void* into, int cx, int cy, int r, std::uint32_t c) {
        static_cast<std::vector<Primitive>*>(into)->push_back({Primitive::disc, {cx, cy, r, 0, 0, 0}, c, ""});
    },
    [](void* into, const int x[3], const int y[3], std::uint32_t c) {
        // The corners arrive as separate x and y arrays and are stored alternating, which is why
        // paint sums v[0], v[2], v[4] for the centroid's x and v[1], v[3], v[5] for its y.
        static_cast<std::vector<Primitive>*>(into)->push_back(
            {Primitive::triangle, {x[0], y[0], x[1], y[1], x[2], y[2]}, c, ""});
    },
    [](void* into, int x, int y, const char* t) {
        // The text is copied into a std::string, so the recorded page does not depend on how long
        // the caller's characters live.
        static_cast<std::vector<Primitive>*>(into)->push_back({Primitive::text, {x, y, 0, 0, 0, 0}, 0, t});
    },
    [](void* into) { static_cast<std::vector<Primitive>*>(into)->push_back({Primitive::clear, {}, 0, ""}); },
};

template <typename Draw>
std::vector<Primitive> record(Draw draw) {
    // What an earlier page left behind is dropped first, since the callbacks only append.
    recorded.clear();
    raster::set_draw_target(&recorder);
    draw();
    // The recorder must be taken out before paint runs, because paint calls the raster functions
    // to get pixels on the screen.
    raster::set_draw_target(nullptr);
    // This returns a copy, so a page already handed out keeps its primitives when the next
    // recording clears the shared vector.
    return recorded;
}

// Paints the primitives on the Screen as the kit does, each triangle filled
// from its centroid by `fill`, and returns the pixels.
std::vector<std::uint32_t> paint(const std::vector<Primitive>& page,
                                 void (*fill)(int, int, std::uint32_t, std::uint32_t)) {
    raster::clear_page();
    for (const Primitive& p : page) {
        const int* v = p.v;
        switch (p.kind) {
            case Primitive::line: raster::draw_line(v[0], v[1], v[2], v[3], p.colour); break;
            case Primitive::disc: raster::draw_disc(v[0], v[1], v[2], p.colour); break;
            case Primitive::triangle:
                // The fill happens at the triangle's own place in the order, so it meets what was
                // drawn before it and nothing that comes later. Moving the fills to the end would
                // test another picture.
                fill((v[0] + v[2] + v[4]) / 3, (v[1] + v[3] + v[5]) / 3, p.colour, palette.colours[0]);
                break;
            // The recorded words go in as an argument to "%s", so a percent sign in them is not
            // read as a format.
            case Primitive::text: raster::draw_text(v[0], v[1], "%s", p.words.c_str()); break;
            case Primitive::clear: raster::clear_page(); break;
        }
    }
    return snapshot();
}

void expect_same_page(const std::vector<Primitive>& page, const std::string& what) {
    const std::vector<std::uint32_t> kit = paint(page, raster::flood_fill);
    const std::vector<std::uint32_t> recursive = paint(page, reference::recursive_flood_fill);
    EXPECT_EQ(first_difference(kit, recursive), "") << what;
    // A page without triangles would never call either fill and would pass for that reason alone,
    // so at least one is required.
    std::size_t triangles = 0;
    for (const Primitive& p : page) triangles += p.kind == Primitive::triangle ? 1 : 0;
    EXPECT_GT(triangles, 0u) << what << ": the page recorded no figure";
}

TEST_F(FillEquivalence, OnEveryPageOfBothAtlases) {
    // The 132 bracketings of seven factors fill pages starting at 0, 49 and 98. The last page has
    // 34 cells, where the second condition of the inner loop ends it.
    for (int first = 0; first < bracket::bracketing_count(7); first += 49) {
        const std::vector<Primitive> page = record([first] {
            atlas::CellCentre centre{atlas::CELL_ORIGIN, atlas::CELL_ORIGIN};
            for (int g = first; g < first + 49 && g < bracket::bracketing_count(7); ++g) {
                atlas::draw_atlas_cell(bracket::unrank(7, g), centre);
                atlas::advance_cell(centre);
            }
        });
        expect_same_page(page, "octagon atlas page " + std::to_string(first / 49 + 1));
    }
    // The state is brought to nine factors and the atlas view through the explorer's own commands.
    // The page number is then set directly for each page.
    explorer::State s = explorer::start_state();
    while (s.factors < 9) explorer::apply_input(s, {explorer::Command::more_factors, false, 0, 0});
    explorer::apply_input(s, {explorer::Command::show_atlas, false, 0, 0});
    // Without this stop, a state that stayed in another view would have the loop below compare
    // pages that are not the atlas.
    ASSERT_EQ(s.view, explorer::View::atlas);
    for (int page = 0; page < explorer::atlas_pages(9); ++page) {
        s.page = page;
        expect_same_page(record([&s] { explorer::draw_page(s); }), "decagon atlas page " + std::to_string(page + 1));
    }
}

// Ground made to end the walk each way it can end: a second run on a row, a
// run that overhangs the one it came from with open ground under the
// overhang (on either side, walking up and down), a row of the fill colour that stops every seed, a seed range
// with one open pixel, diagonal gaps in an outline (the span fill goes
// through the gap at a run's left end only), the screen's edges, and a seed
// on ink. Each is filled by both fills from the same ground.
struct Ground {
    const char* what;
    void (*draw)();
    // The seed should lie in the region meant to be filled. Only the last ground puts it on ink.
    int seed_x, seed_y;
};

// The corners belong to the ink, so box(100, 100, 200, 200) leaves columns and rows 101 to 199
// open.
void box(int left, int top, int right, int bottom) {
    const std::uint32_t ink = palette.colours[0];
    raster::draw_line(left, top, right, top, ink);
    raster::draw_line(right, top, right, bottom, ink);
    raster::draw_line(right, bottom, left, bottom, ink);
    raster::draw_line(left, bottom, left, top, ink);
}

void ink_at(int x, int y) { raster::put_pixel(x, y, palette.colours[0]); }

const Ground grounds[] = {
    {"a spike down from the top splits the rows above its tip",
     [] { box(100, 100, 200, 200); raster::draw_line(150, 100, 150, 140, palette.colours[0]); }, 150, 170},
    {"a spike up from the bottom splits the rows below its tip",
     [] { box(100, 100, 200, 200); raster::draw_line(130, 200, 130, 150, palette.colours[0]); }, 170, 110},
    {"a T: the bar overhangs the stem, with open ground under both ends",
     [] {
         // The bar is open from x = 101 to 199 and the stem from 141 to 159. Seeded in the stem at
         // (150,180), the fill walks up until its run widens at row 119, with ink below both
         // overhanging ends.
         const std::uint32_t ink = palette.colours[0];
         raster::draw_line(100, 100, 200, 100, ink);
         raster::draw_line(200, 100, 200, 120, ink);
         raster::draw_line(200, 120, 160, 120, ink);
         raster::draw_line(160, 120, 160, 200, ink);
         raster::draw_line(160, 200, 140, 200, ink);
         raster::draw_line(140, 200, 140, 120, ink);
         raster::draw_line(140, 120, 100, 120, ink);
         raster::draw_line(100, 120, 100, 100, ink);
         // This frame stands 10 pixels outside the T, so a fill that got out of the T would still
         // be held within it.
         box(90, 90, 210, 210);
     },
     150, 180},
    {"an arch walked up its left leg: the top overhangs the right leg",
     [] { box(100, 100, 200, 200); raster::draw_line(150, 200, 150, 130, palette.colours[0]); }, 120, 180},
    {"an arch walked up its right leg: the top overhangs the left leg",
     [] { box(100, 100, 200, 200); raster::draw_line(150, 200, 150, 130, palette.colours[0]); }, 180, 180},
    {"a cup walked down its left side: the bottom overhangs the right side",
     [] { box(100, 100, 200, 200); raster::draw_line(150, 100, 150, 170, palette.colours[0]); }, 120, 120},
    {"a cup walked down its right side: the bottom overhangs the left side",
     [] { box(100, 100, 200, 200); raster::draw_line(150, 100, 150, 170, palette.colours[0]); }, 180, 120},
    {"a row of the fill colour across the box stops every seed",
     [] { box(100, 100, 200, 200); raster::draw_line(101, 150, 199, 150, palette.colours[1]); }, 150, 170},
    {"a row of the fill colour with one open pixel",
     [] {
         box(100, 100, 200, 200);
         raster::draw_line(101, 150, 199, 150, palette.colours[1]);
         // The pixel takes colour 4, neither ink nor the fill colour. Seeded below at (150,170),
         // the fill can reach the upper half of the box only through (181,150).
         raster::put_pixel(181, 150, palette.colours[4]);
     },
     150, 170},
    {"fill-coloured pixels where the walk looks for its next run",
     [] {
         // Row 140 stays open from 131 to 199 and row 160 from 101 to 169, so going either way
         // from the seed's row 150 the fill meets a row that is blocked at one end.
         box(100, 100, 200, 200);
         raster::draw_line(101, 140, 130, 140, palette.colours[1]);
         raster::draw_line(170, 160, 199, 160, palette.colours[1]);
     },
     150, 150},
    {"an outline of single diagonal steps, gaps on both sides",
     [] {
         // Each step goes one pixel across and one down, so neighbouring ink pixels touch only at
         // their corners. The sides run from (150,100) to (110,140) and (190,140), where the
         // straight line below closes the triangle.
         for (int k = 0; k <= 40; ++k) {
             ink_at(150 - k, 100 + k);
             ink_at(150 + k, 100 + k);
         }
         raster::draw_line(110, 140, 190, 140, palette.colours[0]);
         // What passes through a diagonal gap ends at this outer box instead of spreading over the
         // screen.
         box(60, 60, 240, 240);
     },
     150, 130},
    {"a region pinched to one pixel",
     [] {
         // The two lines leave just (150,150) open in row 150. The seed at (120,120) is not above
         // that pixel, so the fill has to find its way to it.
         box(100, 100, 200, 200);
         raster::draw_line(101, 150, 149, 150, palette.colours[0]);
         raster::draw_line(151, 150, 199, 150, palette.colours[0]);
     },
     120, 120},
    {"a region open to column 0 and row 0",
     [] { raster::draw_line(0, 50, 60, 50, palette.colours[0]); raster::draw_line(60, 50, 60, 0, palette.colours[0]); }, 30, 20},
    {"a region open to column 799 and row 599",
     [] {
         // The lines close off columns 741 to 799 and rows 551 to 599, 59 by 49 pixels. On the
         // other two sides no ink holds the fill, just the end of the screen.
         raster::draw_line(799, 550, 740, 550, palette.colours[0]);
         raster::draw_line(740, 550, 740, 599, palette.colours[0]);
     },
     770, 580},
    {"a thin box along row 1", [] { raster::draw_line(300, 2, 340, 2, palette.colours[0]); raster::draw_line(300, 0, 300, 2, palette.colours[0]); raster::draw_line(340, 0, 340, 2, palette.colours[0]); }, 320, 1},
    {"a seed on ink", [] { box(100, 100, 200, 200); }, 100, 150},
};

TEST_F(FillEquivalence, OnGroundThatEndsTheWalk) {
    for (const Ground& g : grounds) {
        raster::clear_page();
        g.draw();
        const std::vector<std::uint32_t> ground = snapshot();
        // The fill uses colour 1, the same colour as the rows painted into some of the grounds.
        // This test does not go through expect_same_fills, which demands that something be
        // painted, because the last ground's seed lies on the box's left side.
        raster::flood_fill(g.seed_x, g.seed_y, palette.colours[1], palette.colours[0]);
        const std::vector<std::uint32_t> kit = snapshot();
        restore(ground);
        reference::recursive_flood_fill(g.seed_x, g.seed_y, palette.colours[1], palette.colours[0]);
        EXPECT_EQ(first_difference(kit, snapshot()), "") << g.what;
    }
}

TEST_F(FillEquivalence, OnRandomGround) {
    // The fixed seed makes a failing field come back on the next run. The numbers are drawn in
    // sequence from this one generator, so adding a draw or changing the order of the fields
    // changes the ground that follows.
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
        // The frame lies one pixel outside the field, so it needs room on all four sides of the
        // screen. The first two fields have it; the other four touch an edge and are closed in by
        // ink instead.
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
                // One roll decides the pixel. At 25 percent ink, rolls 0 to 24 give ink, 25 to 29
                // give colours 2 to 6, as 1 + 25 % 6 = 2, and the rest leave the cleared page as
                // it is.
                if (roll < f.ink_percent) raster::put_pixel(x, y, palette.colours[0]);
                else if (roll < f.ink_percent + 5) raster::put_pixel(x, y, palette.colours[1 + roll % 6]);
            }
        }
        std::uniform_int_distribution<int> sx(f.left, f.right), sy(f.top, f.bottom), colour(1, 6);
        // The braces evaluate from left to right, so x, y and colour are drawn in that order.
        // Colours run from 1 to 6 and never give ink. A seed may land on ink or on painted pixels,
        // as long as the forty together change something.
        for (int n = 0; n < 40; ++n) seeds.push_back({sx(random), sy(random), palette.colours[colour(random)]});
        expect_same_fills(seeds, "field at (" + std::to_string(f.left) + "," + std::to_string(f.top) + ")");
    }
}

}  // namespace
