// octagon_atlas: all 132 triangulations of the octagon, 49 to a page. Any
// key, or closing the window, turns the page.
#include "octagon_atlas_program.h"

#include "arguments.h"
#include "atlas_pages.h"
#include "display.h"
#include "startup.h"

namespace {

constexpr const char* PROGRAM = "octagon_atlas";
constexpr const char* USAGE =
    "usage: octagon_atlas\n"
    "Draws all 132 triangulations of the octagon, 49 to a page, in an 800 x 600 window; the\n"
    "triangles of each are filled in the order its bracketing's reduction finds them.\n"
    "Any key, or closing the window, turns the page; after page 3 it ends. Ctrl-C in the\n"
    "terminal ends it. Needs a display.\n";

}  // namespace

int run_octagon_atlas(int argc, char** argv) {
    accept_arguments(argc, argv, PROGRAM, USAGE, 0);
    // The atlas draws no text: it goes on without the font.
    if (!raster::start_windowed_program(PROGRAM, raster::FontNeed::optional)) return 1;
    atlas::draw_atlas_pages([](int) {
        raster::present_page();
        raster::wait_key_or_quit();
    });
    raster::close_display();
    return 0;
}
