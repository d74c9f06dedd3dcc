// flip_lattice: the associativity law ((A B) C) = (A (B C)) as a diagonal
// flip. Three pages: the bracketings of five factors and of six factors with
// their flips, ranked from the left-nested bracketing at the bottom to the
// right-nested at the top; then the triangulations of the hexagon and the
// octagon up to rotation and reflection. Any key, or closing the window,
// turns the page. `--list` writes the same as text.
#include "arguments.h"
#include "bracket_core.h"
#include "display.h"
#include "flip_listing.h"
#include "lattice.h"
#include "lattice_pages.h"
#include "standard_output.h"
#include "startup.h"

#include <cstdio>

namespace {

constexpr const char* PROGRAM = "flip_lattice";

bracket::BracketTable table;
lattice::FlipLattice listed;

constexpr const char* USAGE =
    "usage: flip_lattice [--list | --help]\n"
    "Shows the associativity law ((A B) C) = (A (B C)) as a diagonal flip, on three pages:\n"
    "the 14 bracketings of five factors and the 42 of six factors as triangulated polygons,\n"
    "joined where one flip turns one into the other, and the triangulations of the hexagon\n"
    "and the octagon up to rotation and reflection. Any key, or closing the window, turns\n"
    "the page; after page 3 the program ends. Needs a display and times.ttf in the current\n"
    "directory.\n"
    "  --list  write the flips and the classes as text instead (needs neither)\n"
    "  --help  show this\n";

int write_listing() {
    constexpr int LISTED_LEVELS[] = {lattice::FIVE_FACTORS, lattice::SIX_FACTORS};
    for (int level : LISTED_LEVELS) {
        lattice::build_flip_lattice(table, level, listed);
        lattice::write_flips(stdout, table, listed);
    }
    lattice::write_octagon_classes(stdout, table);
    finish_standard_output(PROGRAM);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool list = accept_arguments(argc, argv, PROGRAM, USAGE, 0, "--list");
    bracket::build_bracket_table<lattice::LAST_LEVEL>(table);
    if (list) return write_listing();

    if (!raster::start_windowed_program(PROGRAM, raster::FontNeed::required)) return 1;
    lattice::draw_flip_pages(table, [](int) {
        raster::present_page();
        raster::wait_key_or_quit();
    });
    raster::close_display();
    return 0;
}
