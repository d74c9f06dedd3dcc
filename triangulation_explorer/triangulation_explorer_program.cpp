// triangulation_explorer: the bracketings of 2 to 12 factors and the
// triangulations they name, step by step, forwards and backwards, with a
// diagonal flip at a click; an atlas, the flip lattice and the classes under
// rotation and reflection. Keys, clicks and taps; Escape or closing the
// window ends it.
#include "triangulation_explorer_program.h"

#include "display.h"
#include "explorer.h"
#include "explorer_keys.h"
#include "explorer_pages.h"
#include "startup.h"

namespace {

constexpr const char* PROGRAM = "triangulation_explorer";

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

int run_triangulation_explorer() {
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
