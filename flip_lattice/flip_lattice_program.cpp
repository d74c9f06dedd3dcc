// flip_lattice: the associativity law ((A B) C) = (A (B C)) as a diagonal
// flip. Three pages: the bracketings of five factors and of six factors with
// their flips, ranked from the left-nested bracketing at the bottom to the
// right-nested at the top; then the triangulations of the hexagon and the
// octagon up to rotation and reflection. Any key, or closing the window,
// turns the page. `--list` writes the same as text.
#include "flip_lattice_program.h"

#include "display.h"
#include "lattice_pages.h"
#include "startup.h"

namespace {

constexpr const char* PROGRAM = "flip_lattice";

}  // namespace

int run_flip_lattice() {
    if (!raster::start_windowed_program(PROGRAM, raster::FontNeed::required)) return 1;
    lattice::draw_flip_pages([](int) {
        raster::present_page();
        raster::wait_key_or_quit();
    });
    raster::close_display();
    return 0;
}
