// hexagon_steps: the 14 bracketings of five factors, a page each, with the
// triangulated hexagon that each one names. Any key, or closing the window,
// turns the page.
#include "bracket_core.h"
#include "display.h"
#include "startup.h"
#include "step_pages.h"

namespace {
bracket::BracketTable table;
}

int main(int, char**) {
    if (!raster::start_windowed_program("hexagon_steps", raster::FontNeed::required)) return 1;
    bracket::build_bracket_table<steps::LAST_LEVEL>(table);
    steps::draw_step_pages(table, [](int) {
        raster::present_page();
        raster::wait_key_or_quit();
    });
    raster::close_display();
    return 0;
}
