// hexagon_steps: the 14 bracketings of five factors, a page each, with the
// triangulated hexagon that each one names. Any key, or closing the window,
// turns the page.
#include "hexagon_steps_program.h"

#include "arguments.h"
#include "display.h"
#include "startup.h"
#include "step_pages.h"

namespace {

constexpr const char* PROGRAM = "hexagon_steps";
constexpr const char* USAGE =
    "usage: hexagon_steps\n"
    "Shows the 14 bracketings of five factors in an 800 x 600 window, a page each: the\n"
    "bracketing, its tokens, and the hexagon triangulated by its reduction, step by step.\n"
    "Any key, or closing the window, turns the page; after page 14 it ends. Ctrl-C in the\n"
    "terminal ends it. Needs a display and the font file times.ttf in the current directory.\n";

}  // namespace

int run_hexagon_steps(int argc, char** argv) {
    accept_arguments(argc, argv, PROGRAM, USAGE, 0);
    if (!raster::start_windowed_program(PROGRAM, raster::FontNeed::required)) return 1;
    steps::draw_step_pages([](int) {
        raster::present_page();
        raster::wait_key_or_quit();
    });
    raster::close_display();
    return 0;
}
