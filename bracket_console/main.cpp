// bracket_console: lists every full bracketing of one to five factors, then
// walks each bracketing of five factors through the reduction into the
// triangles of a hexagon, one key press per page.
#include "bracket_core.h"
#include "key_input.h"
#include "level_listing.h"
#include "reduction_walk.h"

namespace {
bracket::BracketTable table;
}

int main() {
    begin_key_input();

    bracket::build_bracket_table<CONSOLE_LAST_LEVEL>(table, [](int level) { print_level(table, level); });
    wait_key();

    for (int m = 0; m < table.counts[CONSOLE_LAST_LEVEL]; ++m) {
        walk_bracketing(m + 1, table.entries[CONSOLE_LAST_LEVEL][m]);
        wait_key();
    }
    wait_key();

    end_key_input();
    return 0;
}
