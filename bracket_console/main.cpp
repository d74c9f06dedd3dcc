// bracket_console: lists every full bracketing of one to five factors, then
// walks each bracketing of five factors through the reduction into the
// triangles of a hexagon, one key press per page.
#include "arguments.h"
#include "bracket_core.h"
#include "key_input.h"
#include "level_listing.h"
#include "reduction_walk.h"
#include "standard_output.h"

namespace {

constexpr const char* PROGRAM = "bracket_console";
constexpr const char* USAGE =
    "usage: bracket_console\n"
    "Lists every full bracketing of one to five factors, level by level, then walks each\n"
    "of the 14 bracketings of five factors through its reduction into the triangles of a\n"
    "hexagon. Press any key to go on (16 times in all, nothing is echoed); Ctrl-C ends it,\n"
    "Ctrl-Z suspends it. With input from a file or a pipe each wait takes one byte.\n"
    "Needs nothing but a terminal.\n";

bracket::BracketTable table;

// Everything printed so far reaches the screen before the wait, or the
// program ends with the reason.
void show_and_wait_key() {
    finish_standard_output(PROGRAM);
    wait_key();
}

}  // namespace

int main(int argc, char** argv) {
    accept_arguments(argc, argv, PROGRAM, USAGE, 0);
    begin_key_input();

    bracket::build_bracket_table<CONSOLE_LAST_LEVEL>(table, [](int level) { print_level(table, level); });
    show_and_wait_key();

    for (int m = 0; m < table.counts[CONSOLE_LAST_LEVEL]; ++m) {
        walk_bracketing(m + 1, table.entries[CONSOLE_LAST_LEVEL][m]);
        show_and_wait_key();
    }
    show_and_wait_key();

    end_key_input();
    return 0;
}
