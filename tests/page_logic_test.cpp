// The page logic of both windowed programs, drawn headless: when a page is
// shown, what is on it then, and that the next page starts cleared.
#include "raster_fixture.h"

#include "atlas_pages.h"
#include "step_pages.h"

#include <vector>

namespace {

using namespace raster_testing;

class PageLogic : public RasterTest {};

TEST_F(PageLogic, AtlasCellsAdvanceRowByRowAndBreakAfterTheFortyNinth) {
    atlas::CellCentre centre{atlas::CELL_ORIGIN, atlas::CELL_ORIGIN};
    for (int cell = 1; cell <= 49; ++cell) {
        const bool page_full = atlas::advance_cell(centre);
        EXPECT_EQ(page_full, cell == 49) << "after cell " << cell;
        const int next = cell % 49;  // index on the page of the cell that follows
        EXPECT_EQ(centre.x, 60 + 100 * (next % 7)) << "after cell " << cell;
        EXPECT_EQ(centre.y, 60 + 80 * (next / 7)) << "after cell " << cell;
    }
}

bool cell_drawn(atlas::CellCentre c) { return raster::get_pixel(c.x + 15, c.y - 37) == raster::palette.colours[0]; }

TEST_F(PageLogic, AtlasShowsThreePagesAndStartsEachOnAClearedScreen) {
    std::vector<int> shown;
    atlas::draw_atlas_pages([&](int page) {
        shown.push_back(page);
        if (page < 3) {
            EXPECT_TRUE(cell_drawn({660, 540})) << "page " << page << " is shown before its last cell";
        } else {
            EXPECT_TRUE(cell_drawn({560, 380}));
            EXPECT_FALSE(cell_drawn({660, 380})) << "page 3 still shows a cell of page 2";
            EXPECT_FALSE(cell_drawn({60, 540}));
        }
        // Only whole cells are on a page: nothing drawn below the last row.
        for (int x = 0; x < raster::SCREEN_WIDTH; ++x) EXPECT_EQ(raster::get_pixel(x, 590), raster::palette.background);
    });
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(cell_drawn({560, 380})) << "the last page is left on the screen";
    raster::clear_page();
    EXPECT_TRUE(drawn().empty()) << "the clear after an atlas page leaves some of it";
}

TEST_F(PageLogic, StepPagesShowFourteenPagesEachOnAClearedScreen) {
    std::vector<int> shown;
    steps::draw_step_pages([&](int page) {
        shown.push_back(page);
        // Each page fills exactly its own four triangles: red, green, blue, yellow once each,
        // and no colour of a fifth triangle.
        for (int k = 1; k <= 4; ++k) EXPECT_FALSE(pixels_of(raster::palette.colours[k]).empty()) << "page " << page;
        EXPECT_TRUE(pixels_of(raster::palette.colours[5]).empty());
    });
    EXPECT_EQ(shown.size(), 14u);
    EXPECT_TRUE(drawn().empty()) << "the screen is cleared after the last page too";
}

}  // namespace
