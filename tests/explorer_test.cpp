// triangulation_explorer off screen: what each input does to the state, the
// flip's rewrite against the core, and what the pages draw.
#include "raster_fixture.h"

#include "explorer.h"
#include "explorer_keys.h"
#include "explorer_layout.h"
#include "explorer_pages.h"
#include "flip_graph.h"
#include "flips.h"
#include "lattice_pages.h"
#include "symmetry_classes.h"
#include "tamari_order.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace raster_testing;
using explorer::Command;
using explorer::Input;
using explorer::State;
using explorer::View;

// An input carries either a command or a click: keys leave click false and the position 0, clicks
// carry Command::none.
Input key(Command c) { return {c, false, 0, 0}; }
Input click_at(int x, int y) { return {Command::none, true, x, y}; }

// The start state has five factors, and the size is changed from there by key presses alone. The
// argument must lie between FEWEST_FACTORS and MOST_FACTORS: the keys stop at those ends, so a
// number beyond them would keep a loop here running forever.
State fresh(int factors) {
    State s = explorer::start_state();
    while (s.factors < factors) explorer::apply_input(s, key(Command::more_factors));
    while (s.factors > factors) explorer::apply_input(s, key(Command::fewer_factors));
    return s;
}

// Where a person would click to flip d: the middle of its line.
Input click_on_diagonal(int factors, bracket::Chord d) {
    const raster::PolygonCorners v = explorer::step_layout(explorer::START_SHEET, factors).corners;
    return click_at((v.x[d.low] + v.x[d.high]) / 2, (v.y[d.low] + v.y[d.high]) / 2);
}

std::string text_of(int factors, std::int32_t rank) {
    char text[bracket::MAX_TEXT + 1];
    bracket::spell(bracket::unrank(factors, rank), text);
    return text;
}

// Each click on each diagonal of each triangulation of five and six factors
// gives the bracketing one rotation away, the rewrite names the group that
// rotates and its operands, and undo gives the bracketing before.
TEST(ExplorerFlips, EveryDiagonalOfFiveAndSixFactorsFlipsByOneRotationAndUndoes) {
    for (int factors : {5, 6}) {
        int clicks = 0;
        for (std::int32_t rank = 0; rank < bracket::bracketing_count(factors); ++rank) {
            const bracket::Shape shape = bracket::unrank(factors, rank);
            const bracket::Triangulation t = bracket::triangulation_of(shape);
            for (int a = 0; a < bracket::vertices_of(t.factors); ++a) {
                for (int b = a + 2; b < bracket::vertices_of(t.factors); ++b) {
                    if (!bracket::has_diagonal(t, {a, b})) continue;
                    const std::string where = std::to_string(factors) + " factors, " + text_of(factors, rank) +
                                              ", diagonal (" + std::to_string(a) + " " + std::to_string(b) + ")";
                    State s = fresh(factors);
                    s.rank = rank;
                    ASSERT_TRUE(explorer::apply_input(s, click_on_diagonal(factors, {a, b}))) << where;
                    ++clicks;
                    const explorer::Rewrite* r = explorer::last_rewrite(s);
                    ASSERT_NE(r, nullptr) << where;
                    EXPECT_EQ(r->removed, (bracket::Chord{a, b})) << where;

                    // One rotation of the core's, one way or the other.
                    const std::int32_t lower = r->forward ? rank : s.rank;
                    const std::int32_t upper = r->forward ? s.rank : rank;
                    bracket::ShapeRotation rotations[bracket::MAX_FACTORS];
                    const int n = bracket::rotations_of(bracket::unrank(factors, lower), rotations);
                    int matches = 0;
                    for (int k = 0; k < n; ++k) {
                        const bracket::Chord lower_loses = r->forward ? r->removed : r->added;
                        if (rotations[k].upper_rank == upper && rotations[k].removed == lower_loses) ++matches;
                    }
                    EXPECT_EQ(matches, 1) << where;

                    // The rewrite spelt out: ((A B) C) in the lower text
                    // becomes (A (B C)) in the upper one, in place.
                    const std::string low = text_of(factors, lower), high = text_of(factors, upper);
                    const std::string A = low.substr(r->a_start, r->a_end - r->a_start);
                    const std::string B = low.substr(r->b_start, r->b_end - r->b_start);
                    const std::string C = low.substr(r->c_start, r->c_end - r->c_start);
                    const int length = r->group_end - r->group_start;
                    EXPECT_EQ(low.substr(r->group_start, length), "((" + A + B + ")" + C + ")") << where;
                    EXPECT_EQ(high.substr(r->group_start, length), "(" + A + "(" + B + C + "))") << where;
                    EXPECT_EQ(low.substr(0, r->group_start), high.substr(0, r->group_start)) << where;
                    EXPECT_EQ(low.substr(r->group_end), high.substr(r->group_end)) << where;

                    ASSERT_TRUE(explorer::apply_input(s, key(Command::undo))) << where;
                    EXPECT_EQ(s.rank, rank) << where;
                    EXPECT_EQ(explorer::last_rewrite(s), nullptr) << where;
                    EXPECT_FALSE(explorer::apply_input(s, key(Command::undo))) << "nothing left to undo: " << where;
                }
            }
        }
        EXPECT_EQ(clicks, 2 * bracket::flip_count(factors)) << "every flip from both of its ends";
    }
}

TEST(ExplorerFlips, ClicksAwayFromEveryDiagonalFlipNothing) {
    State s = fresh(5);
    const raster::PolygonCorners v = explorer::step_layout(explorer::START_SHEET, 5).corners;
    // The middle of a side, the centre of the screen's text area, a corner.
    for (const Input& i : {click_at((v.x[1] + v.x[2]) / 2, (v.y[1] + v.y[2]) / 2), click_at(500, 450), click_at(2, 598)}) {
        EXPECT_FALSE(explorer::apply_input(s, i)) << i.x << "," << i.y;
        EXPECT_EQ(s.rank, 0);
        EXPECT_EQ(s.walk_length, 0);
    }
}

// Every pixel of the step figure against distances in floating point: a
// click on a vertex or just beside it, where diagonals meet, flips nothing;
// one near a single diagonal's inner part and clear of the others flips that
// one; a hit is never farther than another diagonal, nor off its ends. The
// fan of each size (every diagonal at one vertex) and its mirror image.
TEST(ExplorerFlips, AClickFlipsTheOneDiagonalItIsNearestAndNothingAtAVertex) {
    for (const int factors : {5, 8, 12}) {
        const raster::PolygonCorners v = explorer::step_layout(explorer::START_SHEET, factors).corners;
        const int n = bracket::vertices_of(factors);
        for (const std::int32_t rank : {0, bracket::bracketing_count(factors) - 1}) {
            const bracket::Triangulation t = bracket::triangulation_of(bracket::unrank(factors, rank));
            std::vector<bracket::Chord> diagonals;
            for (int a = 0; a < n; ++a)
                for (int b = a + 2; b < n; ++b)
                    if (bracket::has_diagonal(t, {a, b})) diagonals.push_back({a, b});
            ASSERT_EQ(diagonals.size(), static_cast<std::size_t>(n - 3));
            int hits = 0;
            for (int y = 120; y < 350; ++y) {
                for (int x = 60; x < 290; ++x) {
                    double nearest_vertex = 1e9;
                    for (int k = 0; k < n; ++k) nearest_vertex = std::min(nearest_vertex, std::hypot(x - v.x[k], y - v.y[k]));
                    std::vector<double> distance;
                    for (const bracket::Chord& d : diagonals) {
                        const double dx = v.x[d.high] - v.x[d.low], dy = v.y[d.high] - v.y[d.low];
                        double along = ((x - v.x[d.low]) * dx + (y - v.y[d.low]) * dy) / (dx * dx + dy * dy);
                        along = std::max(0.0, std::min(1.0, along));
                        distance.push_back(std::hypot(x - v.x[d.low] - along * dx, y - v.y[d.low] - along * dy));
                    }
                    bracket::Chord hit{};
                    const bool flips = explorer::diagonal_at(explorer::START_SHEET, factors, rank, x, y, hit);
                    const std::string where = std::to_string(factors) + " factors, rank " + std::to_string(rank) +
                                              ", click " + std::to_string(x) + "," + std::to_string(y);
                    if (nearest_vertex <= 8.0) {
                        ASSERT_FALSE(flips) << where << ": beside a vertex";
                        continue;
                    }
                    if (flips) {
                        ++hits;
                        std::size_t k = 0;
                        while (diagonals[k].low != hit.low || diagonals[k].high != hit.high) ++k;
                        // Six pixels, to the nearest point in whole pixels.
                        ASSERT_LE(distance[k], 7.5) << where;
                        for (std::size_t j = 0; j < distance.size(); ++j) {
                            if (j == k) continue;
                            ASSERT_LE(distance[k], distance[j]) << where << ": another diagonal is nearer";
                        }
                    }
                    if (nearest_vertex >= 12.0) {
                        for (std::size_t k = 0; k < distance.size(); ++k) {
                            bool clear = distance[k] <= 5.0;
                            for (std::size_t j = 0; j < distance.size(); ++j)
                                if (j != k && distance[j] <= distance[k] + 1.5) clear = false;
                            if (!clear) continue;
                            ASSERT_TRUE(flips) << where << ": near " << diagonals[k].low << "-" << diagonals[k].high;
                            EXPECT_EQ(hit.low, diagonals[k].low) << where;
                            EXPECT_EQ(hit.high, diagonals[k].high) << where;
                        }
                    }
                }
            }
            EXPECT_GT(hits, 100 * (n - 3)) << factors << " factors, rank " << rank << ": every diagonal can be hit";
        }
    }
}

// A walk of flips goes back the way it came, to where it began; one longer
// than the walk keeps forgets its first flips only.
TEST(ExplorerFlips, UndoRetracesTheWalkAndALongWalkForgetsOnlyItsStart) {
    State s = fresh(7);
    std::vector<std::int32_t> visited{s.rank};
    // Five flips more than the walk can hold, so exactly five must be forgotten.
    const int flips = explorer::WALK_CAPACITY + 5;
    for (int k = 0; k < flips; ++k) {
        const bracket::Triangulation t = bracket::triangulation_of(bracket::unrank(7, s.rank));
        // Some diagonal, a different one each time.
        std::vector<bracket::Chord> diagonals;
        for (int a = 0; a < 8; ++a)
            for (int b = a + 2; b < 8; ++b)
                if (bracket::has_diagonal(t, {a, b})) diagonals.push_back({a, b});
        ASSERT_EQ(diagonals.size(), 5u);
        ASSERT_TRUE(explorer::apply_input(s, click_on_diagonal(7, diagonals[k % 5])));
        visited.push_back(s.rank);
    }
    EXPECT_EQ(s.walk_length, explorer::WALK_CAPACITY);
    for (int k = 0; k < explorer::WALK_CAPACITY; ++k) {
        ASSERT_TRUE(explorer::apply_input(s, key(Command::undo)));
        // The last entry is the rank before any undo, so the first undo must reach size - 2, and
        // each later one goes a place further back. With c for the capacity, size is c + 6 and the
        // last undo lands on index 5, where the oldest flip still kept began.
        EXPECT_EQ(s.rank, visited[visited.size() - 2 - static_cast<std::size_t>(k)]) << "undo " << k + 1;
    }
    EXPECT_FALSE(explorer::apply_input(s, key(Command::undo)));
    EXPECT_EQ(s.rank, visited[flips - explorer::WALK_CAPACITY]);
}

// The README promises the last 256 flips of a walk: after 300, exactly 256
// undo, back to the bracketing of the 44th flip, and no more.
TEST(ExplorerFlips, AfterThreeHundredFlipsTheLast256Undo) {
    constexpr int PROMISED = 256, FLIPS = 300;
    State s = fresh(6);
    std::vector<std::int32_t> visited{s.rank};
    for (int k = 0; k < FLIPS; ++k) {
        const bracket::Triangulation t = bracket::triangulation_of(bracket::unrank(6, s.rank));
        std::vector<bracket::Chord> diagonals;
        for (int a = 0; a < 7; ++a)
            for (int b = a + 2; b < 7; ++b)
                if (bracket::has_diagonal(t, {a, b})) diagonals.push_back({a, b});
        ASSERT_TRUE(explorer::apply_input(s, click_on_diagonal(6, diagonals[static_cast<std::size_t>(k) % diagonals.size()])));
        visited.push_back(s.rank);
    }
    int undone = 0;
    while (undone <= FLIPS && explorer::apply_input(s, key(Command::undo))) ++undone;
    EXPECT_EQ(undone, PROMISED);
    EXPECT_EQ(s.rank, visited[FLIPS - PROMISED]);
    EXPECT_EQ(explorer::last_rewrite(s), nullptr);
}

// A flip made part way through the steps shows the bracketing it gives
// whole: every triangle, not the steps of the one before.
TEST(ExplorerFlips, AFlipAtStepTwoShowsTheNewBracketingWhole) {
    for (const int factors : {5, 8}) {
        State s = fresh(factors);
        explorer::apply_input(s, key(Command::next_step));
        explorer::apply_input(s, key(Command::next_step));
        ASSERT_EQ(s.step, 2);
        const bracket::Triangulation t = bracket::triangulation_of(bracket::unrank(factors, s.rank));
        bracket::Chord d{-1, -1};
        for (int b = 2; b < factors + 1 && d.low < 0; ++b)
            if (bracket::has_diagonal(t, {0, b})) d = {0, b};
        ASSERT_GE(d.low, 0);
        ASSERT_TRUE(explorer::apply_input(s, click_on_diagonal(factors, d)));
        EXPECT_EQ(s.step, factors - 1) << factors << " factors: all " << factors - 1 << " triangles";
    }
}

TEST(ExplorerSteps, StepsPlayThroughEveryBracketingAndBack) {
    for (int factors = explorer::FEWEST_FACTORS; factors <= 7; ++factors) {
        State s = fresh(factors);
        const int count = bracket::bracketing_count(factors);
        // Both loops run until apply_input refuses, which has to happen at the last step of the
        // last bracketing and at step 0 of the first; an input that still reported a change there
        // would hang the test. Counting down in the second loop shows that the way back takes as
        // many presses. For five factors that is 14 * 4 + 13 = 69 each way.
        int presses = 0;
        while (explorer::apply_input(s, key(Command::next_step))) ++presses;
        // factors - 1 steps in each, and a move to the next bracketing between.
        EXPECT_EQ(presses, count * (factors - 1) + (count - 1)) << factors << " factors";
        EXPECT_EQ(s.rank, count - 1);
        EXPECT_EQ(s.step, factors - 1);
        while (explorer::apply_input(s, key(Command::previous_step))) --presses;
        EXPECT_EQ(presses, 0) << factors << " factors";
        EXPECT_EQ(s.rank, 0);
        EXPECT_EQ(s.step, 0);
    }
}

TEST(ExplorerSteps, PagesSizesAndViewsMoveAsTheKeysSay) {
    State s = explorer::start_state();
    EXPECT_EQ(s.factors, 5);
    EXPECT_EQ(s.view, View::step);
    EXPECT_TRUE(explorer::apply_input(s, key(Command::last)));
    EXPECT_EQ(s.rank, 13);
    EXPECT_FALSE(explorer::apply_input(s, key(Command::next_page)));
    EXPECT_TRUE(explorer::apply_input(s, key(Command::previous_page)));
    EXPECT_EQ(s.rank, 12);
    EXPECT_EQ(s.step, 4) << "a bracketing turned to is shown whole";
    EXPECT_TRUE(explorer::apply_input(s, key(Command::first)));
    EXPECT_EQ(s.rank, 0);
    for (int k = 0; k < 20; ++k) explorer::apply_input(s, key(Command::more_factors));
    EXPECT_EQ(s.factors, explorer::MOST_FACTORS);
    EXPECT_EQ(s.rank, 0);
    EXPECT_EQ(s.step, 0);
    EXPECT_TRUE(explorer::apply_input(s, key(Command::last)));
    EXPECT_EQ(s.rank, 58785);
    for (int k = 0; k < 20; ++k) explorer::apply_input(s, key(Command::fewer_factors));
    EXPECT_EQ(s.factors, explorer::FEWEST_FACTORS);

    State h = explorer::start_state();
    EXPECT_TRUE(explorer::apply_input(h, key(Command::show_lattice)));
    EXPECT_TRUE(explorer::apply_input(h, key(Command::help)));
    EXPECT_EQ(h.view, View::help);
    EXPECT_TRUE(explorer::apply_input(h, key(Command::next_step)));
    EXPECT_EQ(h.view, View::lattice) << "a key on the help page leaves it";
    EXPECT_TRUE(explorer::apply_input(h, key(Command::help)));
    EXPECT_TRUE(explorer::apply_input(h, key(Command::help)));
    EXPECT_EQ(h.view, View::lattice) << "help goes back where it came from";
    EXPECT_TRUE(explorer::apply_input(h, key(Command::quit)));
    EXPECT_TRUE(h.quit);
}

TEST(ExplorerAtlas, PagesOfFortyNineFromTheOctagonOnAndNoneOverAHundred) {
    struct Case {
        int factors, pages;
        bool offered;
    };
    const Case cases[] = {{2, 1, true},   {3, 1, true},  {4, 1, true},   {5, 1, true},     {6, 1, true},     {7, 3, true},
                          {8, 9, true},   {9, 30, true}, {10, 100, true}, {11, 343, false}, {12, 1200, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(explorer::atlas_pages(c.factors), c.pages) << c.factors << " factors";
        EXPECT_EQ(explorer::atlas_offered(c.factors), c.offered) << c.factors << " factors";
    }
    EXPECT_EQ(explorer::per_page(explorer::atlas_grid(explorer::START_SHEET, 7)), 49);
}

// A click on a figure opens that very triangulation, on every page.
TEST(ExplorerAtlas, AClickOnAFigureOpensItInTheStepView) {
    for (int factors : {4, 7, 9}) {
        const explorer::Grid g = explorer::atlas_grid(explorer::START_SHEET, factors);
        const int count = bracket::bracketing_count(factors);
        for (int rank : {0, 1, per_page(g) - 1, per_page(g), count - 1}) {
            if (rank >= count || rank < 0) continue;
            State s = fresh(factors);
            explorer::apply_input(s, key(Command::show_atlas));
            while (s.page < rank / per_page(g)) ASSERT_TRUE(explorer::apply_input(s, key(Command::next_page)));
            const explorer::Point c = explorer::cell_centre(g, rank % per_page(g));
            ASSERT_TRUE(explorer::apply_input(s, click_at(c.x, c.y + g.radius / 2)));
            EXPECT_EQ(s.view, View::step);
            EXPECT_EQ(s.rank, rank) << factors << " factors";
        }
        // An empty cell after the last figure opens nothing.
        State s = fresh(factors);
        explorer::apply_input(s, key(Command::show_atlas));
        explorer::apply_input(s, key(Command::last));
        const int on_last_page = count - s.page * per_page(g);
        if (on_last_page < per_page(g)) {
            const explorer::Point c = explorer::cell_centre(g, on_last_page);
            EXPECT_FALSE(explorer::apply_input(s, click_at(c.x, c.y)));
            EXPECT_EQ(s.view, View::atlas);
        }
    }
}

// PageDown on the atlas' last page, of every size that has an atlas, leaves
// the page as it is.
TEST(ExplorerAtlas, PageDownOnTheLastPageChangesNothing) {
    for (int factors = explorer::FEWEST_FACTORS; factors <= explorer::MOST_FACTORS; ++factors) {
        if (!explorer::atlas_offered(factors)) continue;
        State s = fresh(factors);
        explorer::apply_input(s, key(Command::show_atlas));
        explorer::apply_input(s, key(Command::last));
        const int last = s.page;
        EXPECT_EQ(last, explorer::atlas_pages(factors) - 1) << factors << " factors";
        for (const Command c : {Command::next_page, Command::next_step}) {
            EXPECT_FALSE(explorer::apply_input(s, key(c))) << factors << " factors";
            EXPECT_EQ(s.page, last) << factors << " factors";
            EXPECT_EQ(s.view, View::atlas);
        }
    }
}

// The atlas opens on the page that holds the bracketing the step view shows:
// of eight factors, 49 to a page, bracketing 100 is on page 3 ("page 3 of
// 9"), and bracketings 49 and 50 either side of the first page's end.
TEST(ExplorerAtlas, OpensOnThePageOfTheCurrentBracketing) {
    struct Case {
        int bracketing;  // as the page numbers it, from 1
        int page;        // as the page says it, from 1
    };
    for (const Case& c : {Case{1, 1}, Case{49, 1}, Case{50, 2}, Case{100, 3}, Case{429, 9}}) {
        State s = fresh(8);
        for (int k = 1; k < c.bracketing; ++k) explorer::apply_input(s, key(Command::next_page));
        ASSERT_EQ(s.rank, c.bracketing - 1);
        explorer::apply_input(s, key(Command::show_atlas));
        EXPECT_EQ(s.page + 1, c.page) << "bracketing " << c.bracketing;
    }
}

// Off the figures, nothing opens: the strip between the atlas' last column
// and the controls, on every row, and the cells after the last class.
TEST(ExplorerAtlas, ClicksBesideTheGridOrOnEmptyCellsOpenNothing) {
    for (const int factors : {4, 5, 6, 7, 8}) {
        State s = fresh(factors);
        explorer::apply_input(s, key(Command::show_atlas));
        const explorer::Grid g = explorer::atlas_grid(explorer::START_SHEET, factors);
        const int right = g.origin_x + g.columns * g.cell_w;
        for (int row = 0; row < g.rows; ++row) {
            const int y = g.origin_y + row * g.cell_h + g.cell_h / 2;
            for (int x = right; x < explorer::PANEL_X; ++x) {
                EXPECT_FALSE(explorer::apply_input(s, click_at(x, y))) << factors << " factors, " << x << "," << y;
                EXPECT_EQ(s.view, View::atlas);
            }
        }
    }
    for (const int factors : {6, 7, 8, 9, 10}) {
        State s = fresh(factors);
        explorer::apply_input(s, key(Command::show_classes));
        explorer::apply_input(s, key(Command::last));
        const explorer::Grid g = explorer::classes_grid(explorer::START_SHEET);
        const int shown = explorer::classes_of(factors).count - s.page * explorer::per_page(g);
        ASSERT_GT(shown, 0);
        for (int slot = shown; slot < explorer::per_page(g); ++slot) {
            const explorer::Point c = explorer::cell_centre(g, slot);
            EXPECT_FALSE(explorer::apply_input(s, click_at(c.x, c.y))) << factors << " factors, empty cell " << slot;
            EXPECT_EQ(s.view, View::classes);
        }
    }
}

// A size more or fewer in a paged view shows a page there is: the first,
// whichever page the view was on.
TEST(ExplorerViews, AChangeOfSizeShowsAPageThatExists) {
    for (const Command view : {Command::show_atlas, Command::show_lattice, Command::show_classes}) {
        for (int factors = explorer::FEWEST_FACTORS; factors <= explorer::MOST_FACTORS; ++factors) {
            for (const Command change : {Command::more_factors, Command::fewer_factors}) {
                State s = fresh(factors);
                explorer::apply_input(s, key(view));
                explorer::apply_input(s, key(Command::last));
                if (!explorer::apply_input(s, key(change))) continue;
                const int pages = view == Command::show_atlas     ? explorer::atlas_pages(s.factors)
                                  : view == Command::show_classes ? explorer::class_pages(s.factors)
                                                                  : 1;
                EXPECT_EQ(s.page, 0) << "from " << factors << " factors to " << s.factors;
                EXPECT_TRUE(pages == 0 || s.page < pages) << "from " << factors << " factors to " << s.factors;
                EXPECT_EQ(s.rank, 0);
            }
        }
    }
}

TEST(ExplorerClasses, OneRepresentativePerClassWithItsSize) {
    for (int factors = 3; factors <= explorer::CLASSES_MOST; ++factors) {
        const explorer::ClassList& list = explorer::classes_of(factors);
        EXPECT_EQ(list.count, bracket::class_count(factors, bracket::Symmetries::rotation_and_reflection))
            << factors << " factors";
        long members = 0;
        for (int c = 0; c < list.count; ++c) members += list.size[c];
        EXPECT_EQ(members, bracket::bracketing_count(factors)) << factors << " factors";
    }
    EXPECT_EQ(explorer::class_pages(explorer::CLASSES_MOST + 1), 0);
    // The octagon's 12, on one page; a click opens the class's first member.
    State s = fresh(7);
    explorer::apply_input(s, key(Command::show_classes));
    const explorer::ClassList& list = explorer::classes_of(7);
    const explorer::Point c = explorer::cell_centre(explorer::classes_grid(explorer::START_SHEET), 11);
    ASSERT_TRUE(explorer::apply_input(s, click_at(c.x, c.y)));
    EXPECT_EQ(s.view, View::step);
    EXPECT_EQ(s.rank, list.representative[11]);
}

// A click on a figure chooses it; a second click on it opens it.
TEST(ExplorerLattice, AClickOnAFigureChoosesItAndASecondOpensIt) {
    for (int factors = explorer::LATTICE_FEWEST; factors <= explorer::LATTICE_MOST; ++factors) {
        const figure::LatticeLayout& p = explorer::lattice_picture(explorer::START_SHEET, factors).layout;
        ASSERT_EQ(p.count, bracket::bracketing_count(factors));
        for (int g = 0; g < p.count; ++g) {
            State s = fresh(factors);
            explorer::apply_input(s, key(Command::show_lattice));
            const Input on_it = click_at(p.centre[g].x + 2, p.centre[g].y - 3);
            ASSERT_TRUE(explorer::apply_input(s, on_it));
            EXPECT_EQ(s.view, View::lattice);
            ASSERT_EQ(s.chosen_count, 1);
            EXPECT_EQ(s.chosen[0], g) << factors << " factors";
            ASSERT_TRUE(explorer::apply_input(s, on_it));
            EXPECT_EQ(s.view, View::step);
            EXPECT_EQ(s.rank, g) << factors << " factors";
        }
    }
}

// A click anywhere on a figure chooses it, and a second opens it: forty pixels from the centre, in
// each of four directions, on the large figures of three and four factors;
// two pixels inside the edge on the small ones of flip_lattice's pictures.
TEST(ExplorerLattice, AClickNearAFiguresEdgeOpensIt) {
    for (int factors = explorer::LATTICE_FEWEST; factors <= explorer::LATTICE_MOST; ++factors) {
        const figure::LatticeLayout& p = explorer::lattice_picture(explorer::START_SHEET, factors).layout;
        const int reach = factors <= 4 ? 40 : p.radius - 2;
        for (int g = 0; g < p.count; ++g) {
            for (const explorer::Point d : {explorer::Point{reach, 0}, {-reach, 0}, {0, reach}, {0, -reach}}) {
                State s = fresh(factors);
                explorer::apply_input(s, key(Command::show_lattice));
                const int x = p.centre[g].x + d.x, y = p.centre[g].y + d.y;
                EXPECT_TRUE(explorer::apply_input(s, click_at(x, y))) << factors << " factors, " << x << "," << y;
                explorer::apply_input(s, click_at(x, y));
                EXPECT_EQ(s.rank, g) << factors << " factors, figure " << g << ", click " << x << "," << y;
            }
        }
    }
}

// The fewest flips from `from` to every bracketing of its size: a plain
// breadth-first search over the flips of the triangulations.
std::vector<int> plain_distances(int factors, std::int32_t from) {
    std::vector<int> distance(static_cast<std::size_t>(bracket::bracketing_count(factors)), -1);
    std::vector<std::int32_t> queue{from};
    distance[static_cast<std::size_t>(from)] = 0;
    for (std::size_t q = 0; q < queue.size(); ++q) {
        const bracket::Triangulation t = bracket::triangulation_of(bracket::unrank(factors, queue[q]));
        for (int high = 1; high <= factors; ++high) {
            for (int low = 0; low < high; ++low) {
                const bracket::Flip f = bracket::flip_diagonal(t, {low, high});
                if (!f.applies) continue;
                const std::int32_t h = bracket::rank_of(bracket::shape_of(f.result));
                if (distance[static_cast<std::size_t>(h)] >= 0) continue;
                distance[static_cast<std::size_t>(h)] = distance[static_cast<std::size_t>(queue[q])] + 1;
                queue.push_back(h);
            }
        }
    }
    return distance;
}

int plain_distance(int factors, std::int32_t a, std::int32_t b) {
    return plain_distances(factors, a)[static_cast<std::size_t>(b)];
}

// Whatever moves the bracketing shown, the distance to the target follows;
// t on the target unmarks it, t elsewhere moves it, a new size forgets it.
TEST(ExplorerTarget, TheDistanceToTheTargetFollowsEveryInput) {
    State s = fresh(7);
    for (int k = 0; k < 5; ++k) explorer::apply_input(s, key(Command::next_page));
    ASSERT_TRUE(explorer::apply_input(s, key(Command::mark_target)));
    ASSERT_TRUE(s.has_target);
    EXPECT_EQ(s.target, 5);
    EXPECT_EQ(s.target_distance, 0);
    const Input inputs[] = {key(Command::next_page), key(Command::last),         click_on_diagonal(7, {0, 6}),
                            key(Command::undo),      key(Command::farthest),     key(Command::previous_step),
                            key(Command::first),     click_on_diagonal(7, {1, 7})};
    for (const Input& input : inputs) {
        explorer::apply_input(s, input);
        EXPECT_EQ(s.target_distance, plain_distance(7, s.rank, s.target)) << "at bracketing " << s.rank;
    }
    if (s.rank == s.target) explorer::apply_input(s, key(Command::next_page));
    const std::int32_t elsewhere = s.rank;
    ASSERT_NE(elsewhere, s.target);
    ASSERT_TRUE(explorer::apply_input(s, key(Command::mark_target)));
    EXPECT_EQ(s.target, elsewhere);
    ASSERT_TRUE(explorer::apply_input(s, key(Command::mark_target)));
    EXPECT_FALSE(s.has_target) << "t on the target unmarks it";
    explorer::apply_input(s, key(Command::mark_target));
    explorer::apply_input(s, key(Command::more_factors));
    EXPECT_FALSE(s.has_target) << "a new size has no target";
    EXPECT_FALSE(explorer::apply_input(s, key(Command::play_path))) << "no path without a target";
}

// For pairs of six factors: p plays a path as short as a plain search finds,
// each Right one flip named by its rewrite, Left back to the start; the
// distance shown counts down; any other input ends the path where it is.
TEST(ExplorerPath, APathIsShortestAndPlaysAFlipAStepBothWays) {
    const int factors = 6;
    const std::int32_t count = bracket::bracketing_count(factors);
    for (std::int32_t a = 0; a < count; a += 5) {
        const std::vector<int> plain = plain_distances(factors, a);
        for (std::int32_t b = 0; b < count; b += 3) {
            State s = fresh(factors);
            s.rank = b;
            explorer::apply_input(s, key(Command::mark_target));
            s.rank = a;
            ASSERT_TRUE(explorer::apply_input(s, key(Command::play_path)));
            ASSERT_TRUE(s.on_path);
            ASSERT_EQ(s.path_length, plain[static_cast<std::size_t>(b)]) << a << " to " << b;
            EXPECT_EQ(explorer::shown_rewrite(s), nullptr);
            for (int k = 1; k <= s.path_length; ++k) {
                const std::int32_t before = s.rank;
                ASSERT_TRUE(explorer::apply_input(s, key(Command::next_step)));
                const explorer::Rewrite* r = explorer::shown_rewrite(s);
                ASSERT_NE(r, nullptr);
                const bracket::Triangulation was = bracket::triangulation_of(bracket::unrank(factors, before));
                const bracket::Flip flip = bracket::flip_diagonal(was, r->removed);
                ASSERT_TRUE(flip.applies) << a << " to " << b << ", flip " << k;
                EXPECT_EQ(bracket::rank_of(bracket::shape_of(flip.result)), s.rank) << a << " to " << b << ", flip " << k;
                EXPECT_EQ(flip.added, r->added);
                EXPECT_EQ(s.target_distance, s.path_length - k);
            }
            EXPECT_EQ(s.rank, b);
            EXPECT_FALSE(explorer::apply_input(s, key(Command::next_step))) << "the path ends at the target";
            for (int k = 0; k < s.path_length; ++k) explorer::apply_input(s, key(Command::previous_step));
            EXPECT_EQ(s.rank, a);
            if (s.path_length > 0) {
                explorer::apply_input(s, key(Command::next_step));
                const std::int32_t reached = s.rank;
                ASSERT_TRUE(explorer::apply_input(s, key(Command::show_step)));
                EXPECT_FALSE(s.on_path);
                EXPECT_EQ(s.rank, reached);
            }
        }
    }
}

// d goes as far as any bracketing is from the one shown, from each of six
// factors.
TEST(ExplorerFarthest, ItJumpsAsFarAsAnyBracketingIs) {
    const int factors = 6;
    for (std::int32_t a = 0; a < bracket::bracketing_count(factors); ++a) {
        const std::vector<int> plain = plain_distances(factors, a);
        State s = fresh(factors);
        explorer::apply_input(s, key(Command::show_atlas));
        s.rank = a;
        ASSERT_TRUE(explorer::apply_input(s, key(Command::farthest)));
        EXPECT_EQ(s.view, View::step);
        EXPECT_EQ(plain[static_cast<std::size_t>(s.rank)], *std::max_element(plain.begin(), plain.end())) << "from " << a;
    }
}

// The colours through a flip, for every diagonal of every triangulation of
// five and six factors and for sampled ones up to twelve, the flip made by a
// click as a person makes it: every triangle the flip leaves keeps its
// colour, the two it makes have the two colours of the two it removed, and
// undo gives the colours back.
TEST(ExplorerColours, AFlipKeepsTheColourOfEveryTriangleItLeaves) {
    using Corners = std::vector<int>;
    const auto coloured = [](const State& s) {
        std::vector<std::pair<Corners, int>> out;
        const bracket::ReducedTriangles t = bracket::reduction_triangles(bracket::unrank(s.factors, s.rank));
        for (int k = 0; k < t.count; ++k) {
            Corners c = {t.triangles[k].first, t.triangles[k].second, t.triangles[k].third};
            std::sort(c.begin(), c.end());
            out.push_back({c, s.colours[k]});
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    std::mt19937 random(29);
    for (int factors = 5; factors <= explorer::MOST_FACTORS; ++factors) {
        const std::int32_t count = bracket::bracketing_count(factors);
        const int samples = factors <= 6 ? static_cast<int>(count) : 12;
        for (int n = 0; n < samples; ++n) {
            const std::int32_t rank = factors <= 6 ? n : static_cast<std::int32_t>(random() % static_cast<unsigned>(count));
            State base = fresh(factors);
            base.rank = rank;
            explorer::colour_by_steps(base.colours, factors);
            const bracket::Triangulation t = bracket::triangulation_of(bracket::unrank(factors, rank));
            for (int a = 0; a <= factors; ++a) {
                for (int b = a + 2; b <= factors; ++b) {
                    if (!bracket::has_diagonal(t, {a, b})) continue;
                    State s = base;
                    const auto before = coloured(s);
                    ASSERT_TRUE(explorer::apply_input(s, click_on_diagonal(factors, {a, b}))) << factors << ": " << a << "-" << b;
                    const auto after = coloured(s);
                    std::vector<int> gone, made;
                    for (const auto& [corners, colour] : after) {
                        const auto was = std::find_if(before.begin(), before.end(),
                                                      [&](const std::pair<Corners, int>& p) { return p.first == corners; });
                        if (was != before.end()) {
                            EXPECT_EQ(colour, was->second) << factors << " factors, bracketing " << rank << ", flip " << a << "-" << b;
                        } else {
                            made.push_back(colour);
                        }
                    }
                    for (const auto& [corners, colour] : before) {
                        if (std::none_of(after.begin(), after.end(),
                                         [&](const std::pair<Corners, int>& p) { return p.first == corners; })) {
                            gone.push_back(colour);
                        }
                    }
                    std::sort(gone.begin(), gone.end());
                    std::sort(made.begin(), made.end());
                    ASSERT_EQ(made.size(), 2u);
                    EXPECT_EQ(made, gone) << factors << " factors, bracketing " << rank << ", flip " << a << "-" << b;
                    ASSERT_TRUE(explorer::apply_input(s, key(Command::undo)));
                    EXPECT_EQ(coloured(s), before);
                }
            }
        }
    }
}

// On the help page a key only leaves it, back to the view it was opened
// from, with nothing else changed; Escape still quits.
TEST(ExplorerHelp, AKeyOnTheHelpPageOnlyLeavesIt) {
    for (const Command c : {Command::more_factors, Command::fewer_factors, Command::next_page, Command::last,
                            Command::show_lattice, Command::mark_target, Command::undo, Command::help}) {
        State s = fresh(6);
        explorer::apply_input(s, key(Command::show_atlas));
        explorer::apply_input(s, key(Command::next_page));
        const State before = s;
        ASSERT_TRUE(explorer::apply_input(s, key(Command::help)));
        ASSERT_EQ(s.view, View::help);
        ASSERT_TRUE(explorer::apply_input(s, key(c)));
        EXPECT_EQ(s.view, View::atlas) << static_cast<int>(c);
        EXPECT_EQ(s.factors, before.factors) << static_cast<int>(c);
        EXPECT_EQ(s.page, before.page) << static_cast<int>(c);
        EXPECT_EQ(s.has_target, before.has_target) << static_cast<int>(c);
    }
    State s = fresh(6);
    explorer::apply_input(s, key(Command::help));
    explorer::apply_input(s, key(Command::quit));
    EXPECT_TRUE(s.quit);
}

TEST(ExplorerControls, EveryControlDoesWhatItsKeyDoes) {
    for (const explorer::Control& c : explorer::CONTROLS) {
        State by_key = fresh(6), by_click = fresh(6);
        // A step is taken first so that a step back has something to do; at step 0 of the first
        // bracketing it would be refused by key and by click alike, and the comparison would show
        // little.
        explorer::apply_input(by_key, key(Command::next_step));
        explorer::apply_input(by_click, key(Command::next_step));
        const bool changed_by_key = explorer::apply_input(by_key, key(c.command));
        const bool changed_by_click = explorer::apply_input(by_click, click_at(c.box.x + c.box.w / 2, c.box.y + 3));
        EXPECT_EQ(changed_by_click, changed_by_key) << c.label;
        EXPECT_EQ(by_click.view, by_key.view) << c.label;
        EXPECT_EQ(by_click.factors, by_key.factors) << c.label;
        EXPECT_EQ(by_click.rank, by_key.rank) << c.label;
        EXPECT_EQ(by_click.step, by_key.step) << c.label;
    }
}

TEST(ExplorerInput, KeysByCodeAndByCharacter) {
    struct Case {
        int sym, character;
        Command command;
    };
    // The character decides where one key serves two signs: the = key gives more_factors with '+'
    // and nothing with '=', the / key opens help with '?' but not with '/'. Keys that produce no
    // text have character 0 and are told by their code.
    const Case cases[] = {
        {SDLK_RIGHT, 0, Command::next_step},        {SDLK_SPACE, ' ', Command::next_step},
        {SDLK_DOWN, 0, Command::next_step},         {SDLK_LEFT, 0, Command::previous_step},
        {SDLK_UP, 0, Command::previous_step},       {SDLK_PAGEDOWN, 0, Command::next_page},
        {SDLK_PAGEUP, 0, Command::previous_page},   {SDLK_HOME, 0, Command::first},
        {SDLK_END, 0, Command::last},               {SDLK_EQUALS, '+', Command::more_factors},
        {SDLK_KP_PLUS, '+', Command::more_factors}, {SDLK_MINUS, '-', Command::fewer_factors},
        {SDLK_SLASH, '?', Command::help},           {SDLK_s, 's', Command::show_step},
        {SDLK_a, 'a', Command::show_atlas},         {SDLK_l, 'l', Command::show_lattice},
        {SDLK_c, 'c', Command::show_classes},       {SDLK_BACKSPACE, 8, Command::undo},
        {SDLK_ESCAPE, 27, Command::quit},           {SDLK_EQUALS, '=', Command::none},
        {SDLK_SLASH, '/', Command::none},           {SDLK_x, 'x', Command::none},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(explorer::command_of_key(c.sym, c.character), c.command) << "key " << c.sym << " char " << c.character;
    }
}

TEST(ExplorerInput, ScriptsOfKeyNamesAndClicks) {
    Input inputs[8];
    int bad = 0;
    EXPECT_EQ(explorer::parse_script("  right 10,20\tbackspace\n", inputs, 8, bad), 3);
    EXPECT_EQ(inputs[0].command, Command::next_step);
    EXPECT_TRUE(inputs[1].click);
    EXPECT_EQ(inputs[1].x, 10);
    EXPECT_EQ(inputs[1].y, 20);
    EXPECT_EQ(inputs[2].command, Command::undo);
    EXPECT_EQ(explorer::parse_script("", inputs, 8, bad), 0);
    struct Bad {
        const char* script;
        int word;
    };
    const Bad bad_scripts[] = {{"right rightt", 2}, {"10,", 1}, {"a 800,0", 2}, {"-1,5", 1}, {"1,2,3", 1},
                               {"r r", 1},          {"a a a a a a a a a", 9}, {"right 10,600", 2}, {"799,599 0,600", 2}};
    for (const Bad& b : bad_scripts) {
        EXPECT_EQ(explorer::parse_script(b.script, inputs, 8, bad), -1) << b.script;
        EXPECT_EQ(bad, b.word) << b.script;
    }
    // On a larger page its clicks, and only those.
    EXPECT_EQ(explorer::parse_script("a 1919,1079", inputs, 8, bad, 1920, 1080), 2);
    EXPECT_EQ(explorer::parse_script("a 1920,0", inputs, 8, bad, 1920, 1080), -1);
    EXPECT_EQ(explorer::parse_script("a 0,1080", inputs, 8, bad, 1920, 1080), -1);
}

class ExplorerPages : public RasterTest {};

TEST_F(ExplorerPages, TokensOfARowNameEachOperandByItsFactors) {
    bracket::TokenList list = bracket::tokenize(bracket::parse_shape("((xx)(x(xx)))").shape);
    char out[4 * bracket::MAX_TEXT + 1];
    explorer::write_tokens(list, out);
    EXPECT_STREQ(out, "((1 2) (3 (4 5)))");
    bracket::reduce_once(list, [](const bracket::Triangle&) {}, [](const bracket::TokenList&) {});
    explorer::write_tokens(list, out);
    EXPECT_STREQ(out, "(1-2 (3 4-5))");
}

// Every view at every size stays on the Screen, leaves the controls' column
// to the controls and is wiped whole by the next clear.
TEST_F(ExplorerPages, EveryViewAtEverySizeDrawsWithinTheScreen) {
    for (int factors = explorer::FEWEST_FACTORS; factors <= explorer::MOST_FACTORS; ++factors) {
        for (Command view : {Command::show_step, Command::show_atlas, Command::show_lattice, Command::show_classes,
                             Command::help}) {
            State s = fresh(factors);
            explorer::apply_input(s, key(Command::last));
            // The result is not checked, since some views are not offered at some sizes, such as
            // the atlas at eleven and twelve factors. Whatever page the state then stands for has
            // to pass the same checks.
            explorer::apply_input(s, key(view));
            raster::clear_page();
            explorer::draw_page(s);
            expect_guards_untouched();
            EXPECT_FALSE(pixels_of(raster::palette.colours[0]).empty());
            // The clear reaches all of it: nothing drawn outside what the kit marked.
            raster::clear_page();
            EXPECT_TRUE(drawn().empty()) << factors << " factors";
        }
    }
}

// The step view fills exactly the triangles of the steps taken, in their
// colours, and marks the diagonal a flip put in.
TEST_F(ExplorerPages, StepsFillOneTriangleEachAndTheColoursRepeatFromTheSeventh) {
    State s = fresh(8);
    for (int step = 0; step <= 7; ++step) {
        raster::clear_page();
        explorer::draw_page(s);
        // At step 3, for example, colours 1 to 3 must appear somewhere and 4 to 6 nowhere. At step
        // 7 the seventh triangle reuses a colour and the six are still there.
        for (int k = 1; k <= 6; ++k) {
            // A swatch of each row, and the triangle, in colour k from step k.
            EXPECT_EQ(pixels_of(raster::palette.colours[k]).empty(), step < k) << "step " << step << " colour " << k;
        }
        explorer::apply_input(s, key(Command::next_step));
    }
}

namespace {

std::vector<std::uint32_t> page_of(const State& s) {
    raster::clear_page();
    explorer::draw_page(s);
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < raster::SCREEN_HEIGHT; ++y)
        for (int x = 0; x < raster::SCREEN_WIDTH; ++x) pixels.push_back(raster::get_pixel(x, y));
    return pixels;
}

}  // namespace

// Home and End after a flip: the first or last bracketing, whole, as the
// plain page shows it, with no rewrite left over from the flip.
TEST_F(ExplorerPages, HomeAndEndAfterAFlipShowThePlainPage) {
    for (const Command c : {Command::first, Command::last}) {
        State plain = fresh(5);
        explorer::apply_input(plain, key(c));
        State flipped = fresh(5);
        ASSERT_TRUE(explorer::apply_input(flipped, click_on_diagonal(5, {0, 4})));
        ASSERT_NE(explorer::last_rewrite(flipped), nullptr);
        ASSERT_TRUE(explorer::apply_input(flipped, key(c)));
        EXPECT_EQ(explorer::last_rewrite(flipped), nullptr);
        EXPECT_TRUE(page_of(flipped) == page_of(plain)) << (c == Command::first ? "Home" : "End");
    }
}

// The note that the colours repeat: from eight factors on, when a seventh
// triangle takes the first colour again; not at seven.
TEST_F(ExplorerPages, TheColourNoteIsShownFromEightFactorsOn) {
    const auto note_shown = [](int factors) {
        State s = fresh(factors);
        raster::clear_page();
        explorer::draw_page(s);
        // The note's two lines, below the hints of the step view.
        for (int y = 288; y < 330; ++y)
            for (int x = 330; x < 600; ++x)
                if (raster::get_pixel(x, y) == raster::palette.colours[0]) return true;
        return false;
    };
    EXPECT_FALSE(note_shown(7));
    EXPECT_TRUE(note_shown(8));
    EXPECT_TRUE(note_shown(12));
}

TEST_F(ExplorerPages, AFlipMarksItsNewDiagonalAndUndoClearsTheMark) {
    State s = fresh(5);
    explorer::apply_input(s, key(Command::last));
    raster::clear_page();
    explorer::draw_page(s);
    const PixelSet before = pixels_of(raster::palette.colours[0]);
    const bracket::Triangulation t = bracket::triangulation_of(bracket::unrank(5, s.rank));
    bracket::Chord d{-1, -1};
    for (int a = 0; a < 6; ++a)
        for (int b = a + 2; b < 6; ++b)
            if (bracket::has_diagonal(t, {a, b})) d = {a, b};
    ASSERT_TRUE(explorer::apply_input(s, click_on_diagonal(5, d)));
    const bracket::Chord added = explorer::last_rewrite(s)->added;
    raster::clear_page();
    explorer::draw_page(s);
    const raster::PolygonCorners v = explorer::step_layout(explorer::START_SHEET, 5).corners;
    const int mx = (v.x[added.low] + v.x[added.high]) / 2, my = (v.y[added.low] + v.y[added.high]) / 2;
    int ink_around = 0;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) ink_around += raster::get_pixel(mx + dx, my + dy) == raster::palette.colours[0];
    EXPECT_GE(ink_around, 9) << "the new diagonal is drawn thick";
    ASSERT_TRUE(explorer::apply_input(s, key(Command::undo)));
    raster::clear_page();
    explorer::draw_page(s);
    EXPECT_EQ(pixels_of(raster::palette.colours[0]), before) << "undo shows the page from before the flip";
}

// A path's flip marks the diagonal it put in, thick, and the one it took
// out, dashed where it was.
TEST_F(ExplorerPages, APathsFlipMarksTheDiagonalThatCameAndTheOneThatWent) {
    State s = fresh(7);
    explorer::apply_input(s, key(Command::mark_target));
    explorer::apply_input(s, key(Command::last));
    ASSERT_TRUE(explorer::apply_input(s, key(Command::play_path)));
    ASSERT_TRUE(explorer::apply_input(s, key(Command::next_step)));
    const explorer::Rewrite r = *explorer::shown_rewrite(s);
    raster::clear_page();
    explorer::draw_page(s);
    const raster::PolygonCorners v = explorer::step_layout(explorer::START_SHEET, 7).corners;
    const auto ink_along = [&v](bracket::Chord d, int beside) {
        int ink = 0, points = 0;
        for (int k = 20; k <= 80; ++k, ++points) {
            const int x = v.x[d.low] + (v.x[d.high] - v.x[d.low]) * k / 100;
            const int y = v.y[d.low] + (v.y[d.high] - v.y[d.low]) * k / 100;
            bool any = false;
            for (int dy = -beside; dy <= beside; ++dy)
                for (int dx = -beside; dx <= beside; ++dx) any = any || raster::get_pixel(x + dx, y + dy) == raster::palette.colours[0];
            ink += any;
        }
        return static_cast<double>(ink) / points;
    };
    EXPECT_EQ(ink_along(r.added, 1), 1.0) << "the diagonal that came is drawn along its length";
    const double went = ink_along(r.removed, 0);
    EXPECT_GT(went, 0.3) << "the diagonal that went is drawn dashed";
    EXPECT_LT(went, 0.8) << "the diagonal that went is drawn dashed, not whole";
}

// The bracket row marks, under both brackets of each group the steps so far
// reduced, a dot in that step's triangle's colour; none before the step.
TEST_F(ExplorerPages, TheBracketRowMarksEachReducedGroupInItsTrianglesColour) {
    constexpr int TEXT_X = 92, PITCH = 18, BRACKETS_Y = 32;  // the step view's rows
    for (const std::int32_t rank : {0, 57, 131}) {
        State s = fresh(7);
        s.rank = rank;
        char text[bracket::MAX_TEXT + 1];
        const int length = bracket::spell(bracket::unrank(7, rank), text);
        for (int step = 0; step <= 6; ++step, explorer::apply_input(s, key(Command::next_step))) {
            ASSERT_EQ(s.step, step);
            raster::clear_page();
            explorer::draw_page(s);
            std::vector<int> seen(raster::COLOUR_SLOTS, 0);
            for (int i = 0; i < length; ++i) {
                const std::uint32_t c = raster::get_pixel(TEXT_X + PITCH * i + 4, BRACKETS_Y + 23);
                if (c == raster::palette.background) continue;
                EXPECT_TRUE(text[i] == '(' || text[i] == ')') << "a dot under '" << text[i] << "' at " << i;
                for (int slot = 1; slot < raster::COLOUR_SLOTS; ++slot) seen[slot] += c == raster::palette.colours[slot];
            }
            std::vector<int> wanted(raster::COLOUR_SLOTS, 0);
            for (int k = 0; k < step; ++k) wanted[figure::colour_slot(s.colours[k])] += 2;
            EXPECT_EQ(seen, wanted) << "bracketing " << rank << ", step " << step;
        }
    }
}

// A size beyond the fewest or the most is refused in words at the foot of
// the page, for that page only.
TEST_F(ExplorerPages, NoSizeBeyondTheEndsIsSaidAtTheFoot) {
    for (const auto& [factors, c] : {std::pair{explorer::MOST_FACTORS, Command::more_factors},
                                     std::pair{explorer::FEWEST_FACTORS, Command::fewer_factors}}) {
        State s = fresh(factors);
        const std::vector<std::uint32_t> plain = page_of(s);
        ASSERT_TRUE(explorer::apply_input(s, key(c))) << factors;
        EXPECT_EQ(s.factors, factors);
        const std::vector<std::uint32_t> said = page_of(s);
        int foot = 0, elsewhere = 0;
        for (std::size_t i = 0; i < plain.size(); ++i) {
            if (plain[i] == said[i]) continue;
            (static_cast<int>(i) / raster::SCREEN_WIDTH >= explorer::HINT_Y ? foot : elsewhere)++;
        }
        EXPECT_GT(foot, 0) << factors << " factors: nothing said";
        EXPECT_EQ(elsewhere, 0) << factors;
        ASSERT_TRUE(explorer::apply_input(s, key(Command::show_step))) << "the next input redraws without it";
        EXPECT_TRUE(page_of(s) == plain) << factors;
    }
}

// With a target, every view's page says how far it is, where the hint was.
TEST_F(ExplorerPages, EveryViewSaysTheDistanceToTheTarget) {
    for (const Command view : {Command::show_step, Command::show_atlas, Command::show_lattice, Command::show_classes,
                               Command::show_families}) {
        State plain = fresh(6), targeted = fresh(6);
        explorer::apply_input(targeted, key(Command::mark_target));
        explorer::apply_input(targeted, key(Command::next_page));
        explorer::apply_input(plain, key(Command::next_page));
        explorer::apply_input(plain, key(view));
        explorer::apply_input(targeted, key(view));
        const std::vector<std::uint32_t> a = page_of(plain), b = page_of(targeted);
        int hint_changed = 0, elsewhere_changed = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i] == b[i]) continue;
            const bool in_hint = static_cast<int>(i) / raster::SCREEN_WIDTH >= explorer::HINT_Y;
            (in_hint ? hint_changed : elsewhere_changed)++;
        }
        EXPECT_GT(hint_changed, 0) << "view " << static_cast<int>(view);
        EXPECT_EQ(elsewhere_changed, 0) << "view " << static_cast<int>(view);
    }
}

// Two figures chosen in the lattice of five factors: a pair one below the
// other marks every bracketing between them; an incomparable pair marks
// itself, its meet and its join, and nothing else.
TEST_F(ExplorerPages, TwoChosenFiguresMarkTheirIntervalOrTheirMeetAndJoin) {
    const int factors = 5;
    const figure::LatticeLayout& p = explorer::lattice_picture(explorer::START_SHEET, factors).layout;
    const auto marked = [&p](std::int32_t g) {
        const int r = p.radius + 3, x = p.centre[g].x - r;
        int ink = 0;
        for (int y = p.centre[g].y - r + 2; y <= p.centre[g].y + r - 2; ++y) ink += raster::get_pixel(x, y) == raster::palette.colours[0];
        return ink >= 2 * r - 4;
    };
    const auto at_most = [](const bracket::Shape& x, const bracket::Shape& y) {
        const bracket::TamariRelation r = bracket::compare_tamari(x, y);
        return r == bracket::TamariRelation::below || r == bracket::TamariRelation::equal;
    };
    int incomparable_pairs = 0;
    for (std::int32_t a = 0; a < p.count; ++a) {
        for (std::int32_t b = 0; b < p.count; ++b) {
            if (a == b) continue;
            State s = fresh(factors);
            explorer::apply_input(s, key(Command::show_lattice));
            explorer::apply_input(s, click_at(p.centre[a].x, p.centre[a].y));
            explorer::apply_input(s, click_at(p.centre[b].x, p.centre[b].y));
            ASSERT_EQ(s.chosen_count, 2);
            raster::clear_page();
            explorer::draw_page(s);
            const bracket::Shape sa = bracket::unrank(factors, a), sb = bracket::unrank(factors, b);
            const bool comparable = at_most(sa, sb) || at_most(sb, sa);
            incomparable_pairs += !comparable;
            const std::int32_t meet = bracket::rank_of(bracket::tamari_meet(sa, sb));
            const std::int32_t join = bracket::rank_of(bracket::tamari_join(sa, sb));
            for (std::int32_t g = 0; g < p.count; ++g) {
                const bracket::Shape x = bracket::unrank(factors, g);
                const bool expected = g == a || g == b ||
                                      (comparable ? (at_most(bracket::tamari_meet(sa, sb), x) && at_most(x, bracket::tamari_join(sa, sb)))
                                                  : (g == meet || g == join));
                EXPECT_EQ(marked(g), expected) << a << " and " << b << ": figure " << g;
            }
        }
    }
    EXPECT_GT(incomparable_pairs, 0);
}

// Five and six factors: flip_lattice's first and second page, figure for
// figure and line for line; the explorer adds only its controls on the
// right and the hint where those pages leave the ground clear.
TEST_F(ExplorerPages, LatticesOfFiveAndSixFactorsAreFlipLatticesPictures) {
    for (int factors : {5, 6}) {
        raster::clear_page();
        lattice::draw_flip_page(factors - 4);
        std::vector<std::uint32_t> original;
        for (int y = 0; y < raster::SCREEN_HEIGHT; ++y)
            for (int x = 0; x < raster::SCREEN_WIDTH; ++x) original.push_back(raster::get_pixel(x, y));
        State s = fresh(factors);
        explorer::apply_input(s, key(Command::show_lattice));
        raster::clear_page();
        explorer::draw_page(s);
        int differences = 0, hidden = 0;
        for (int y = 0; y < raster::SCREEN_HEIGHT; ++y) {
            for (int x = 0; x < explorer::PANEL_X; ++x) {
                const std::uint32_t was = original[static_cast<std::size_t>(y * raster::SCREEN_WIDTH + x)];
                if (raster::get_pixel(x, y) == was) continue;
                ++differences;
                // The hint, and only over clear ground.
                if (y < explorer::HINT_Y || was != raster::palette.background) ++hidden;
            }
        }
        EXPECT_GT(differences, 0) << "the hint is drawn";
        EXPECT_EQ(hidden, 0) << factors << " factors: pixels of flip_lattice's page changed outside the hint's clear ground";
    }
}

}  // namespace
