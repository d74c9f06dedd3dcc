// hexagon_steps: the 14 bracketings of five factors, a page each, with the
// triangulated hexagon that each one names. Any key, or closing the window,
// turns the page.
#include "hexagon_steps_program.h"

#include "display.h"
#include "startup.h"
#include "step_pages.h"

namespace {

constexpr const char* PROGRAM = "hexagon_steps";

}  // namespace

int run_hexagon_steps() {
    if (!raster::start_windowed_program(PROGRAM, raster::FontNeed::required)) return 1;
    steps::draw_step_pages([](int) {
        raster::present_page();
        raster::wait_key_or_quit();
    });
    raster::close_display();
    return 0;
}
