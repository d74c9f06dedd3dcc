// octagon_atlas: all 132 triangulations of the octagon, 49 to a page. Any
// key, or closing the window, turns the page.
#include "atlas_pages.h"
#include "bracket_core.h"
#include "display.h"
#include "startup.h"

namespace {
bracket::BracketTable table;
}

int main(int, char**) {
    // The atlas draws no text: it goes on without the font.
    if (!raster::start_windowed_program("octagon_atlas", raster::FontNeed::optional)) return 1;
    bracket::build_bracket_table<atlas::LAST_LEVEL>(table);
    atlas::draw_atlas_pages(table, [](int) {
        raster::present_page();
        raster::wait_key_or_quit();
    });
    raster::close_display();
    return 0;
}
