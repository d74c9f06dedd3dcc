// octagon_atlas: all 132 triangulations of the octagon, 49 to a page. Any
// key, or closing the window, turns the page.
#include "octagon_atlas_program.h"

#include "atlas_pages.h"
#include "display.h"
#include "startup.h"

namespace {

constexpr const char* PROGRAM = "octagon_atlas";

}  // namespace

int run_octagon_atlas() {
    // The atlas draws no text: it goes on without the font.
    if (!raster::start_windowed_program(PROGRAM, raster::FontNeed::optional)) return 1;
    atlas::draw_atlas_pages([](int) {
        raster::present_page();
        raster::wait_key_or_quit();
    });
    raster::close_display();
    return 0;
}
