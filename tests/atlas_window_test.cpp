// octagon_atlas in a real X window, driven with real key presses.
#include "window_fixture.h"

#include "core_oracles.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

using namespace testing_support;

// Marker positions relative to a cell's centre, indexed by vertex number. With y growing
// downwards, vertex 0 is at the upper right and the numbers run anticlockwise on the screen.
constexpr Point OFFSETS[8] = {{15, -37}, {-16, -37}, {-37, -16}, {-37, 15}, {-16, 36}, {15, 36}, {36, 15}, {36, -16}};

// The six triangles of level-6 entry g, in reduction order.
std::vector<std::array<int, 3>> triangles_of(int g) {
    // Built on the first call and kept, since every cell of every page asks for its triangles
    // again.
    static oracle::BracketTable table{};
    if (table.counts[0] == 0) oracle::build_bracket_table<6>(table);
    std::vector<std::array<int, 3>> found;
    oracle::TokenList list = oracle::tokenize(table.entries[6][g], 19);
    // Eight is the octagon's vertex count. The triangles are kept in the order they are reported,
    // which the colour check relies on; the token lists are not wanted.
    oracle::reduce_all(
        list, 8, [&](const bracket::Triangle& t) { found.push_back({t.first, t.second, t.third}); },
        bracket::NoNotification{});
    return found;
}

// Seven cells to a row, 100 pixels apart across and 80 down. Index 48 is column 6 of row 6, so its
// centre is (660, 540).
Point cell_of(int index_on_page) { return {60 + 100 * (index_on_page % 7), 60 + 80 * (index_on_page / 7)}; }

std::string cell_complaint(const Image& shot, int g, Point centre) {
    const auto triangles = triangles_of(g);
    for (std::size_t k = 0; k < triangles.size(); ++k) {
        const auto& t = triangles[k];
        // The centroid lies inside its triangle, away from the edges. In cell 0, triangle 6 7 0
        // has offsets summing to (87, -38), which gives the pixel ((180 + 87) / 3, (180 - 38) / 3)
        // = (89, 47).
        const Point c{(3 * centre.x + OFFSETS[t[0]].x + OFFSETS[t[1]].x + OFFSETS[t[2]].x) / 3,
                      (3 * centre.y + OFFSETS[t[0]].y + OFFSETS[t[1]].y + OFFSETS[t[2]].y) / 3};
        // The colour follows the place in the reduction, starting from FILLS[1], so the right
        // triangles in the wrong order are a fault too.
        if (shot.at(c.x, c.y) != FILLS[k + 1]) {
            std::ostringstream why;
            why << "entry " << g << " in the cell at (" << centre.x << "," << centre.y << "): triangle " << k + 1
                << " (" << t[0] << " " << t[1] << " " << t[2] << ") is " << describe(shot.at(c.x, c.y))
                << " at (" << c.x << "," << c.y << ")";
            return why.str();
        }
    }
    for (const Point& o : OFFSETS)
        if (shot.at(centre.x + o.x, centre.y + o.y) != BLACK) return "a vertex marker is missing at entry " + std::to_string(g);
    return "";
}

bool cell_is_empty(const Image& shot, Point centre) {
    // Reaches 39 pixels each way, enough to take in the markers, at most 37 from the centre, yet
    // short of the next row's square 80 pixels below.
    for (int y = centre.y - 39; y <= centre.y + 39; ++y)
        for (int x = centre.x - 39; x <= centre.x + 39; ++x)
            if (shot.at(x, y) != WHITE) return false;
    return true;
}

// Page p (1-based) holds entries 49 (p - 1) onwards, up to 131.
std::string page_complaint(const Image& shot, int page) {
    // Page 3 starts at entry 98, so entries 98 to 131 fill cells 0 to 33 and cells 34 to 48 must
    // be blank.
    const int first = 49 * (page - 1);
    for (int i = 0; i < 49; ++i) {
        const int g = first + i;
        if (g < 132) {
            const std::string why = cell_complaint(shot, g, cell_of(i));
            if (!why.empty()) return why;
        } else if (!cell_is_empty(shot, cell_of(i))) {
            return "cell " + std::to_string(i) + " of the last page should be empty";
        }
    }
    return "";
}

class OctagonAtlas : public WindowTest {
protected:
    Image expect_page(const Image& previous, int page) {
        return wait_for_page(previous, [page](const Image& shot) { return page_complaint(shot, page); },
                             "page " + std::to_string(page));
    }

    // Each page gets one key press; the one on page 3 has to end the program with status 0. A
    // fatal failure inside expect_page leaves only that function, hence the HasFailure check
    // before going on.
    void run_three_pages(bool save_first) {
        Image shown;
        for (int page = 1; page <= 3; ++page) {
            shown = expect_page(shown, page);
            if (HasFailure()) return;
            if (page == 1 && save_first) save(shown, "octagon_atlas-page-1.png");
            ASSERT_TRUE(still_running(program)) << "ended on page " << page;
            x->press_key(live_window());
        }
        EXPECT_EQ(wait_exit(program), 0);
    }
};

TEST_F(OctagonAtlas, NamedCellsAreWhereTheyBelong) {
    // The cells the pages are known by, with their triangles as listed.
    using T = std::vector<std::array<int, 3>>;
    // Entries 0 and 48 open and close page 1, 49 opens page 2, 98 opens page 3 and 131 is the last
    // of all. This checks the test's own helpers and starts no program.
    EXPECT_EQ(triangles_of(0), (T{{6, 7, 0}, {5, 6, 0}, {4, 5, 0}, {3, 4, 0}, {2, 3, 0}, {1, 2, 0}}));
    EXPECT_EQ(triangles_of(48), (T{{1, 2, 3}, {3, 4, 5}, {5, 6, 7}, {5, 7, 0}, {3, 5, 0}, {1, 3, 0}}));
    EXPECT_EQ(triangles_of(49), (T{{1, 2, 3}, {4, 5, 6}, {6, 7, 0}, {3, 4, 6}, {3, 6, 0}, {1, 3, 0}}));
    EXPECT_EQ(triangles_of(98), (T{{2, 3, 4}, {5, 6, 7}, {2, 4, 5}, {2, 5, 7}, {1, 2, 7}, {1, 7, 0}}));
    EXPECT_EQ(triangles_of(131), (T{{1, 2, 3}, {1, 3, 4}, {1, 4, 5}, {1, 5, 6}, {1, 6, 7}, {1, 7, 0}}));
    EXPECT_EQ(cell_of(48).x, 660);
    EXPECT_EQ(cell_of(48).y, 540);
    EXPECT_EQ(cell_of(131 - 98).x, 560);
    EXPECT_EQ(cell_of(131 - 98).y, 380);
}

TEST_F(OctagonAtlas, ThreePagesOneKeyEach) {
    start("octagon_atlas");
    run_three_pages(true);
}

TEST_F(OctagonAtlas, DrawsWithoutTheFont) {
    char directory[] = "/tmp/atlas-no-font-XXXXXX";
    // mkdtemp writes the chosen name over the X's, so the path must be a writable array.
    ASSERT_NE(mkdtemp(directory), nullptr);
    start("octagon_atlas", directory);
    run_three_pages(false);
    rmdir(directory);
}

TEST_F(OctagonAtlas, DrawsWithAFontThatRendersNothing) {
    char directory[] = "/tmp/atlas-cut-font-XXXXXX";
    ASSERT_NE(mkdtemp(directory), nullptr);
    const std::string font = std::string(directory) + "/times.ttf";
    // The stream is a temporary, so the shortened font is flushed and closed at the end of this
    // statement, before the program starts.
    std::ofstream(font, std::ios::binary) << read_file(PROGRAM_DIR "/times.ttf").substr(0, 50000);
    start("octagon_atlas", directory);
    run_three_pages(false);
    // The font goes first because rmdir removes only an empty directory.
    std::remove(font.c_str());
    rmdir(directory);
}

TEST_F(OctagonAtlas, CloseRequestTurnsThePageAndMouseEventsDoNot) {
    start("octagon_atlas");
    Image shown = expect_page({}, 1);
    // A close request counts as a key press here: it turns pages 1 and 2, and on page 3 it ends
    // the program.
    x->request_close(live_window());
    shown = expect_page(shown, 2);
    ASSERT_TRUE(x->window_exists(live_window()));
    x->move_and_click(live_window());
    x->press_key(live_window());  // if the mouse had ended the wait, this key would end the program
    shown = expect_page(shown, 3);
    ASSERT_TRUE(still_running(program));
    x->request_close(live_window());
    EXPECT_EQ(wait_exit(program), 0);
}

TEST_F(OctagonAtlas, KeysTypedAheadAreQueued) {
    start("octagon_atlas");
    Image shown = expect_page({}, 1);
    // Both keys are sent without waiting for page 2. Reaching page 3 and still running shows that
    // neither was lost and neither counted twice.
    x->press_key(live_window());
    x->press_key(live_window());
    shown = expect_page(shown, 3);
    ASSERT_TRUE(still_running(program));
    x->press_key(live_window());
    EXPECT_EQ(wait_exit(program), 0);
}

}  // namespace
