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

// The window's size before it went full screen, to go back to.
raster::PageSize windowed = raster::DEFAULT_PAGE;

// A key into the typed line: its character, or what Enter, Backspace and
// Escape are to the line where the key reports no character.
int typed_character(const raster::InputEvent& event) {
    switch (event.key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return explorer::TYPED_ENTER;
        case SDLK_BACKSPACE: return explorer::TYPED_BACK;
        case SDLK_ESCAPE: return explorer::TYPED_CANCEL;
        default: return event.character;
    }
}

explorer::Input page_size_input() { return {explorer::Command::resize, false, raster::screen->w, raster::screen->h}; }

explorer::Input input_of(const raster::InputEvent& event) {
    switch (event.kind) {
        case raster::InputKind::quit: return {explorer::Command::quit, false, 0, 0};
        case raster::InputKind::click: return {explorer::Command::none, true, event.x, event.y};
        case raster::InputKind::resize:
            // The page takes the size the Screen got, which may be less
            // than the window's (the kit's largest).
            // SDL may report the size it has just been given again: a new
            // Screen of the same size would cost as much as the resize.
            if (!raster::display_full_screen() && (event.x != raster::screen->w || event.y != raster::screen->h)) {
                raster::resize_display({event.x, event.y}, false);
            }
            return page_size_input();
        case raster::InputKind::key: break;
    }
    if (state.typing) return {explorer::Command::typed_key, false, typed_character(event), 0};
    return {explorer::command_of_key(event.key, event.character), false, 0, 0};
}

// Makes the window what the state asks for: the whole screen, or its size
// from before. Where the screen cannot be had, the state goes back.
void follow_full_screen(explorer::State& s) {
    if (s.full_screen == raster::display_full_screen()) return;
    if (s.full_screen) {
        windowed = {raster::screen->w, raster::screen->h};
        if (!raster::resize_display(raster::desktop_size(), true)) s.full_screen = false;
    } else {
        raster::resize_display(windowed, false);
    }
    explorer::apply_input(s, page_size_input());
}

}  // namespace

int run_triangulation_explorer() {
    if (!raster::start_windowed_program(PROGRAM, raster::FontNeed::required, raster::WindowKind::resizable)) return 1;
    state = explorer::start_state();
    for (bool changed = true; !state.quit;) {
        if (changed) {
            raster::clear_page();
            explorer::draw_page(state);
            raster::present_page();
        }
        changed = explorer::apply_input(state, input_of(raster::wait_input_event()));
        follow_full_screen(state);
    }
    raster::close_display();
    return 0;
}
