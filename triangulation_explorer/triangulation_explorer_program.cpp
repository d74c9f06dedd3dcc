// triangulation_explorer: the bracketings of 2 to 12 factors and the
// triangulations they name, step by step, forwards and backwards, with a
// diagonal flip at a click; an atlas, the flip lattice and the classes under
// rotation and reflection. Keys, clicks and taps; Escape or closing the
// window ends it.
#include "triangulation_explorer_program.h"

#include "arguments.h"
#include "display.h"
#include "explorer.h"
#include "explorer_keys.h"
#include "explorer_pages.h"
#include "startup.h"

namespace {

constexpr const char* PROGRAM = "triangulation_explorer";
constexpr const char* USAGE =
    "usage: triangulation_explorer\n"
    "Shows the bracketings of 2 to 12 factors (5 to start with) and the triangulations of the\n"
    "polygon they name, in an 800 x 600 window: the reduction step by step, a flip at a click\n"
    "on a diagonal, the atlas, the flip lattice, the classes under rotation and reflection\n"
    "and the bracketing in the other Catalan families.\n"
    "Right, Down, Space: next step; Left, Up: back; PageDown, PageUp: next or previous\n"
    "bracketing or page; Home, End: first, last; + and -: a factor more or fewer; s, a, l, c,\n"
    "f: steps, atlas, lattice, classes, families; Backspace: undo a flip; ?: help; Escape or\n"
    "closing the window ends it. Needs a display and the font file times.ttf in the current\n"
    "directory.\n";

explorer::State state;

explorer::Input input_of(const raster::InputEvent& event) {
    switch (event.kind) {
        case raster::InputKind::quit: return {explorer::Command::quit, false, 0, 0};
        case raster::InputKind::click: return {explorer::Command::none, true, event.x, event.y};
        case raster::InputKind::key: break;
    }
    return {explorer::command_of_key(event.key, event.character), false, 0, 0};
}

}  // namespace

int run_triangulation_explorer(int argc, char** argv) {
    accept_arguments(argc, argv, PROGRAM, USAGE, 0);
    if (!raster::start_windowed_program(PROGRAM, raster::FontNeed::required)) return 1;
    state = explorer::start_state();
    for (bool changed = true; !state.quit;) {
        if (changed) {
            raster::clear_page();
            explorer::draw_page(state);
            raster::present_page();
        }
        changed = explorer::apply_input(state, input_of(raster::wait_input_event()));
    }
    raster::close_display();
    return 0;
}
