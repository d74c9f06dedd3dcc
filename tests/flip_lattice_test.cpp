// flip_lattice's logic, drawn headless: the flips and ranks of a level, the
// listing, where the figures and lines of the lattice pages go, and that each
// figure on a page is the exact picture of its triangulation.
#include "raster_fixture.h"

#include "core_oracles.h"
#include "figure.h"
#include "flip_listing.h"
#include "lattice_pages.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace raster_testing;

// The bracketings of one to seven factors, built by the oracle on first use and kept for later
// tests. Level L holds those of L + 1 factors. The static starts zeroed, so a count of 0 at level
// 0 means not built yet: a single factor has one bracketing.
const oracle::BracketTable& table() {
    static oracle::BracketTable built{};
    if (built.counts[0] == 0) oracle::build_bracket_table<6>(built);
    return built;
}

// One lattice for each level from 0 to 6, filled on first use; a count of 0 marks an unfilled one.
// The level indexes the array directly, so 7 or more is out of range, and the number of factors is
// one greater.
lattice::FlipLattice& lattice_of(int level) {
    static lattice::FlipLattice built[7];
    if (built[level].count == 0) bracket::build_flip_lattice(level + 1, built[level]);
    return built[level];
}

// Runs a writer on a temporary file and returns what it wrote. ASSERT cannot be used in a function
// that returns a value, so a missing file is reported with EXPECT and gives an empty string.
std::string written(void (*write)(std::FILE*, int), int factors) {
    std::FILE* file = std::tmpfile();
    EXPECT_NE(file, nullptr);
    if (file == nullptr) return "";
    write(file, factors);
    std::string text;
    // A stream must be repositioned between writing and reading; rewind does that and goes back to
    // the first byte.
    std::rewind(file);
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) text += static_cast<char>(c);
    std::fclose(file);
    return text;
}

TEST(FlipListing, TheFlipsOfFourFactorsFormAPentagon) {
    // From (((xx)x)x) at the bottom: two ways up to (x(x(xx))), of two and of
    // three rewrites. Each line removes the diagonal (i, k) of ((A B) C), A
    // from factor i, C from factor k, and adds (m, j + 1), B from factor m, C
    // ending at factor j (vertex 5 is vertex 0 of the pentagon).
    EXPECT_EQ(written(lattice::write_flips, 4),
              "flips of 4 factors: 5 bracketings, 5 flips\n"
              "(x((xx)x)) (x(x(xx))) 2-4 0-3\n"
              "((xx)(xx)) (x(x(xx))) 1-3 0-2\n"
              "((x(xx))x) (x((xx)x)) 1-4 0-2\n"
              "(((xx)x)x) ((xx)(xx)) 1-4 0-3\n"
              "(((xx)x)x) ((x(xx))x) 1-3 2-4\n");
    const lattice::FlipLattice& pentagon = lattice_of(3);
    // Rank is the longest way up from entry 4. Entry 0 is reached by 4, 2, 0 in two flips and by
    // 4, 3, 1, 0 in three, so its rank is 3, and the flip from 2 to 0 climbs two ranks at once.
    const int ranks[] = {3, 2, 1, 1, 0};
    for (int g = 0; g < 5; ++g) EXPECT_EQ(pentagon.rank[g], ranks[g]) << "entry " << g;
}

TEST(FlipLattice, RanksAreTheLongestChainsFromTheLeftNested) {
    struct Case {
        int level, count, flips, top_rank;
    };
    // Each bracketing at level L has L - 1 diagonals to flip, and each flip is seen from both its
    // ends: level 4 has 14 * 3 / 2 = 21. The top rank is L * (L - 1) / 2, which is 6 there.
    const Case cases[] = {{3, 5, 5, 3}, {4, 14, 21, 6}, {5, 42, 84, 10}, {6, 132, 330, 15}};
    for (const Case& c : cases) {
        const lattice::FlipLattice& l = lattice_of(c.level);
        EXPECT_EQ(l.count, c.count);
        EXPECT_EQ(l.flip_count, c.flips);
        EXPECT_EQ(l.top_rank, c.top_rank) << "level " << c.level;
        EXPECT_EQ(l.rank[l.count - 1], 0) << "the left-nested bracketing is the bottom";
        // Two facts together make the rank the longest chain. Every flip climbs at least one rank,
        // so no chain from the bottom is longer; and each bracketing above the bottom has a
        // neighbour exactly one rank below, so a chain of that length exists.
        std::vector<bool> reached_from_below(static_cast<std::size_t>(l.count), false);
        for (int e = 0; e < l.flip_count; ++e) {
            const lattice::FlipEdge& f = l.flips[e];
            EXPECT_GT(l.rank[f.upper], l.rank[f.lower]) << "level " << c.level << " flip " << e;
            if (l.rank[f.upper] == l.rank[f.lower] + 1) reached_from_below[static_cast<std::size_t>(f.upper)] = true;
            if (e > 0) {
                const lattice::FlipEdge& before = l.flips[e - 1];
                // Strictly ascending by lower, then by upper, which also rules out a flip listed
                // twice.
                EXPECT_TRUE(before.lower < f.lower || (before.lower == f.lower && before.upper < f.upper)) << e;
            }
        }
        for (int g = 0; g + 1 < l.count; ++g) {
            EXPECT_TRUE(reached_from_below[static_cast<std::size_t>(g)]) << "level " << c.level << " entry " << g;
            // For entry 0 the bound is top_rank + 1, which lets it hold the top rank; the others
            // must stay below that rank.
            EXPECT_LT(l.rank[g], l.top_rank + (g == 0 ? 1 : 0)) << "only the right-nested one is at the top";
        }
    }
}

TEST(FlipListing, TheOctagonClassesListEachRepresentativeOnce) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    lattice::write_classes(file, 7);
    std::rewind(file);
    char line[128];
    ASSERT_NE(std::fgets(line, sizeof line, file), nullptr);
    EXPECT_STREQ(line, "classes of the octagon: 12 under rotation and reflection, 19 under rotation\n");
    int total = 0, lines = 0, previous = -1;
    while (std::fgets(line, sizeof line, file)) {
        int size = 0;
        char text[32] = "";
        ASSERT_EQ(std::sscanf(line, "%d %31s", &size, text), 2) << line;
        // The search compares exactly 19 characters, the length of seven factors, so the table's
        // entries need no closing zero. A text not found leaves g at 132, which the ASSERT turns
        // down.
        int g = 0;
        while (g < 132 && std::string(table().entries[6][g], 19) != text) ++g;
        ASSERT_LT(g, 132) << text;
        // Strictly greater also means that no representative comes twice. Starting from -1 lets
        // entry 0 be the first.
        EXPECT_GT(g, previous) << "ordered by representative";
        previous = g;
        total += size;
        ++lines;
    }
    std::fclose(file);
    EXPECT_EQ(lines, 12);
    EXPECT_EQ(total, 132);
}

class FlipPages : public RasterTest {};

struct Segment {
    lattice::Point from, to;
};

// Projects p onto the line, holds the foot between the ends and measures from there. For (0, 0) to
// (10, 0) and p = (13, 4), t = 1.3 is held to 1 and the distance is hypot(3, 4) = 5. The ends must
// differ, or the division is by zero.
double distance_to_segment(lattice::Point p, Segment s) {
    const double dx = s.to.x - s.from.x, dy = s.to.y - s.from.y;
    double t = ((p.x - s.from.x) * dx + (p.y - s.from.y) * dy) / (dx * dx + dy * dy);
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return std::hypot(s.from.x + t * dx - p.x, s.from.y + t * dy - p.y);
}

lattice::Point figure_centre(const figure::LatticeLayout& layout, int g) { return layout.centre[g]; }

TEST_F(FlipPages, FiguresSitInTheRowsOfTheirRanksAndNoLineRunsUnderAnotherFigure) {
    for (int page = 1; page <= 2; ++page) {
        const figure::LatticeLayout& geometry = lattice::page_layout(page);
        const lattice::FlipLattice& l = lattice::page_lattice(page);
        EXPECT_EQ(l.factors, page == 1 ? 5 : 6);
        EXPECT_EQ(geometry.factors, l.factors);
        const int halo = geometry.halo;
        EXPECT_GT(halo, geometry.radius) << "the halo covers the figure and its markers";
        // Rank 0 is the last bracketing, the top rank the first: the rows are
        // evenly spaced between them.
        const int bottom_row_y = geometry.centre[l.count - 1].y;
        // If the division dropped a remainder, the check on c.y below would fail for entry 0,
        // whose rank is top_rank. So the height has to divide evenly into rows.
        const int row_step = (bottom_row_y - geometry.centre[0].y) / l.top_rank;
        EXPECT_GT(row_step, 2 * halo) << "rows apart";
        for (int g = 0; g < l.count; ++g) {
            const lattice::Point c = figure_centre(geometry, g);
            EXPECT_EQ(c.y, bottom_row_y - row_step * l.rank[g]);
            EXPECT_TRUE(c.x - halo >= 0 && c.x + halo < raster::SCREEN_WIDTH && c.y + halo < raster::SCREEN_HEIGHT)
                << "page " << page << " entry " << g;
            // Clear means left of the title, right of it or below it. Above does not count: the
            // title's area is taken to reach the top of the page.
            const bool clear_of_title = c.x + halo < geometry.title.x ||
                                        c.x - halo > geometry.title.x + figure::TITLE_WIDTH ||
                                        c.y - halo > geometry.title.y + figure::TITLE_HEIGHT;
            EXPECT_TRUE(clear_of_title) << "page " << page << " entry " << g << " covers the title";
            for (int h = g + 1; h < l.count; ++h) {
                const lattice::Point d = figure_centre(geometry, h);
                EXPECT_GT(std::hypot(c.x - d.x, c.y - d.y), 2.0 * halo + 4)
                    << "page " << page << ": " << g << ", " << h;
            }
        }
        for (int e = 0; e < l.flip_count; ++e) {
            const Segment s{figure_centre(geometry, l.flips[e].lower),
                            figure_centre(geometry, l.flips[e].upper)};
            for (int step = 0; step <= 100; ++step) {
                const int x = s.from.x + (s.to.x - s.from.x) * step / 100,
                          y = s.from.y + (s.to.y - s.from.y) * step / 100;
                EXPECT_FALSE(x >= geometry.title.x && x <= geometry.title.x + figure::TITLE_WIDTH &&
                             y <= geometry.title.y + figure::TITLE_HEIGHT)
                    << "page " << page << ": the line " << l.flips[e].lower << "-" << l.flips[e].upper
                    << " crosses the title";
            }
            for (int g = 0; g < l.count; ++g) {
                // A line runs to the centres of its own two figures, where the distance is 0, so
                // those two are passed over.
                if (g == l.flips[e].lower || g == l.flips[e].upper) continue;
                EXPECT_GT(distance_to_segment(figure_centre(geometry, g), s), halo + 2.0)
                    << "page " << page << ": the line " << l.flips[e].lower << "-" << l.flips[e].upper
                    << " runs under figure " << g;
            }
        }
    }
}

// A figure drawn alone on a clear page: its pixels and its vertices. The
// page under test is put back afterwards.
struct Figure {
    std::vector<std::pair<Pixel, std::uint32_t>> pixels;
    figure::PolygonLayout layout;
};

// Must leave the page as it was, because the caller goes on to compare that page with the result:
// save every pixel, clear, draw, collect, put back. Saving and restoring visit the pixels in the
// same order, row by row, so one running index is enough.
Figure figure_alone(const char* bracketing, int level, lattice::Point c, int radius) {
    std::vector<std::uint32_t> saved;
    for (int y = 0; y < raster::SCREEN_HEIGHT; ++y)
        for (int x = 0; x < raster::SCREEN_WIDTH; ++x) saved.push_back(raster::get_pixel(x, y));
    raster::clear_page();
    const bracket::ParsedShape parsed = bracket::parse_shape(std::string(bracketing, static_cast<std::size_t>(oracle::characters_of_level(level))).c_str());
    EXPECT_TRUE(parsed.ok);
    figure::draw_bracketing(parsed.shape, {c.x, c.y, radius}, {1, false});
    // place_vertices works out the corners for the same frame without adding ink. The variable
    // does not get in its way: before :: only namespaces and types are looked up.
    Figure figure{{}, figure::place_vertices(level + 1, {c.x, c.y, radius})};
    for (int y = 0; y < raster::SCREEN_HEIGHT; ++y)
        for (int x = 0; x < raster::SCREEN_WIDTH; ++x)
            if (raster::get_pixel(x, y) != raster::palette.background)
                figure.pixels.push_back({{x, y}, raster::get_pixel(x, y)});
    std::size_t i = 0;
    for (int y = 0; y < raster::SCREEN_HEIGHT; ++y)
        for (int x = 0; x < raster::SCREEN_WIDTH; ++x) raster::put_pixel(x, y, saved[i++]);
    return figure;
}

// Empty when the page holds the figure exactly as it looks alone, and each
// triangle, the thin ones too, is filled: its centroid has its colour.
std::string figure_mismatch(const char* bracketing, int level, lattice::Point c, int radius) {
    const Figure figure = figure_alone(bracketing, level, c, radius);
    // Only pixels that are not background in the lone figure are compared. Flip lines may
    // therefore mark the background around it, but a different colour on the figure itself shows.
    for (const auto& [p, colour] : figure.pixels) {
        if (raster::get_pixel(p.first, p.second) != colour) {
            return "pixel (" + std::to_string(p.first) + "," + std::to_string(p.second) + ") differs";
        }
    }
    std::vector<bracket::Triangle> found;
    // The triangles come from the oracle's reduction of the text, not from the drawing code. level
    // + 2 is the number of vertices. The triangle found at place k must have colour k + 1; even an
    // octagon has only six, so the colours do not start over.
    oracle::TokenList list = oracle::tokenize(bracketing, oracle::characters_of_level(level));
    oracle::reduce_all(
        list, level + 2, [&](const bracket::Triangle& t) { found.push_back(t); }, bracket::NoNotification{});
    const int* x = figure.layout.corners.x;
    const int* y = figure.layout.corners.y;
    for (std::size_t k = 0; k < found.size(); ++k) {
        const bracket::Triangle& t = found[k];
        const int cx = (x[t.first] + x[t.second] + x[t.third]) / 3, cy = (y[t.first] + y[t.second] + y[t.third]) / 3;
        if (raster::get_pixel(cx, cy) != raster::palette.colours[k + 1])
            return "triangle " + std::to_string(k + 1) + " is not filled";
    }
    return "";
}

TEST_F(FlipPages, EveryFigureIsTheExactPictureOfItsTriangulationAndEveryFlipIsDrawn) {
    for (int page = 1; page <= 2; ++page) {
        raster::clear_page();
        lattice::draw_flip_page(page);
        const figure::LatticeLayout& geometry = lattice::page_layout(page);
        const lattice::FlipLattice& l = lattice::page_lattice(page);
        for (int g = 0; g < l.count; ++g) {
            // Entry g of the oracle's table and entry g of the lattice have to be the same
            // bracketing, so this checks the numbering along with the picture.
            EXPECT_EQ(figure_mismatch(table().entries[l.factors - 1][g], l.factors - 1, figure_centre(geometry, g),
                                      geometry.radius),
                      "")
                << "page " << page << " entry " << g;
        }
        // Halfway along, a flip line is outside both figures' halos: ink is there.
        for (int e = 0; e < l.flip_count; ++e) {
            const lattice::Point a = figure_centre(geometry, l.flips[e].lower);
            const lattice::Point b = figure_centre(geometry, l.flips[e].upper);
            const int mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
            bool ink = false;
            // The midpoint is cut to whole pixels, 101 and 204 giving 152, and may miss a thin
            // line by one, so ink anywhere in the 3 by 3 pixels around it will do.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    ink = ink || raster::get_pixel(mx + dx, my + dy) == raster::palette.colours[0];
            EXPECT_TRUE(ink) << "page " << page << ": no line halfway between " << l.flips[e].lower << " and "
                             << l.flips[e].upper;
        }
    }
}

TEST_F(FlipPages, TheClassPageShowsEachRepresentativeWithItsSize) {
    raster::clear_page();
    lattice::draw_flip_page(3);
    const int levels[] = {lattice::HEXAGON_FACTORS - 1, lattice::OCTAGON_FACTORS - 1};
    const int class_counts[] = {3, 12};
    for (int i = 0; i < 2; ++i) {
        lattice::SymmetryClasses classes{};
        bracket::sort_into_classes(levels[i] + 1, bracket::Symmetries::rotation_and_reflection, classes);
        ASSERT_EQ(classes.count, class_counts[i]);
        for (int c = 0; c < classes.count; ++c) {
            const lattice::Point centre = lattice::class_centre(levels[i] + 1, c);
            EXPECT_EQ(figure_mismatch(table().entries[levels[i]][classes.representative[c]], levels[i], centre,
                                      lattice::CLASS_RADIUS),
                      "")
                << "level " << levels[i] << " class " << c;
            bool size_drawn = false;
            // The search starts two pixels below the radius because a marker reaches one pixel
            // beyond its vertex; that way the figure's own ink is not taken for the number.
            for (int y = centre.y + lattice::CLASS_RADIUS + 2; y < centre.y + lattice::CLASS_RADIUS + 32; ++y)
                for (int x = centre.x - 15; x < centre.x + 15; ++x)
                    size_drawn = size_drawn || raster::get_pixel(x, y) == raster::palette.colours[0];
            EXPECT_TRUE(size_drawn) << "no size under level " << levels[i] << " class " << c;
        }
    }
}

TEST_F(FlipPages, ThreePagesEachOnAClearedScreen) {
    std::vector<int> shown;
    // The callback has to run while its page is still on the screen. Its checks are EXPECT, as
    // ASSERT would return from the lambda alone and let the pages go on.
    lattice::draw_flip_pages([&](int page) {
        shown.push_back(page);
        // Page 1 has four fill colours (hexagons), page 2 five (heptagons), page 3 six (octagons).
        for (int k = 1; k <= 3 + page; ++k)
            EXPECT_FALSE(pixels_of(raster::palette.colours[k]).empty()) << "page " << page;
        // On page 3 this starts at 7 and does nothing: an octagon's six triangles use all six
        // colours.
        for (int k = 4 + page; k <= 6; ++k)
            EXPECT_TRUE(pixels_of(raster::palette.colours[k]).empty()) << "page " << page;
    });
    // The outer parentheses keep the preprocessor from splitting the macro's arguments at the
    // commas inside the braces.
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(drawn().empty()) << "the screen is cleared after the last page too";
}

}  // namespace
