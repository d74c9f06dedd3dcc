// triangulation_explorer: the bracketings of 2 to 12 factors and the
// triangulations they name, step by step, forwards and backwards, with a
// diagonal flip at a click; an atlas, the flip lattice and the classes under
// rotation and reflection. Keys, clicks and taps; Escape or closing the
// window ends it.
#include "triangulation_explorer_program.h"

#include "display.h"
#include "explorer.h"
#include "explorer_keys.h"
#include "explorer_layout.h"
#include "explorer_pages.h"
#include "host_page.h"
#include "platform_start.h"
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

// The controls a web page shows as its buttons, by the button's number:
// all but full screen where only the page can have the whole screen.
explorer::Command button_commands[explorer::CONTROL_MOST];
int button_count = 0;

void offer_controls() {
    const char* labels[explorer::CONTROL_MOST];
    for (const explorer::Control& c : explorer::CONTROLS) {
        if (c.command == explorer::Command::full_screen && !raster::window_resizes()) continue;
        labels[button_count] = c.label;
        button_commands[button_count++] = c.command;
    }
    raster::offer_page_buttons(labels, button_count);
}

// The page's layout into the state: the Screen of the size it gives, and
// its buttons. True when that changed the page.
bool follow_host(explorer::State& s) {
    raster::HostPage host{};
    if (!raster::host_page(host)) return false;
    if (host.size.width != raster::screen->w || host.size.height != raster::screen->h) {
        raster::resize_display(host.size, false);
    }
    const bool changed = s.page_buttons != host.buttons || s.least_text != host.least_text;
    s.page_buttons = host.buttons;
    s.least_text = host.least_text;
    return explorer::apply_input(s, page_size_input()) || changed;
}

explorer::Input input_of(const raster::InputEvent& event) {
    switch (event.kind) {
        case raster::InputKind::quit: return {explorer::Command::quit, false, 0, 0};
        case raster::InputKind::click: return {explorer::Command::none, true, event.x, event.y};
        case raster::InputKind::page_button:
            if (event.key < 0 || event.key >= button_count) return {explorer::Command::none, false, 0, 0};
            return {button_commands[event.key], false, 0, 0};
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

// The sizes of the page's text, had before it is drawn (fetched, in the
// browser, past those built in).
void prepare_text(const explorer::State& s) {
    const explorer::Sheet sheet = explorer::sheet_of(s);
    const int sizes[] = {explorer::text_pixels(sheet), explorer::small_text_pixels(sheet)};
    raster::prepare_text_sizes(sizes, 2);
}

}  // namespace

int run_triangulation_explorer() {
    // A page lays itself out with the buttons it is offered: first, so that
    // the first page is drawn for that layout.
    offer_controls();
    raster::HostPage host{};
    const raster::PageSize size = raster::host_page(host) ? host.size : raster::DEFAULT_PAGE;
    if (!raster::start_windowed_program(PROGRAM, raster::FontNeed::required, raster::WindowKind::resizable, size)) {
        return 1;
    }
    state = explorer::start_state();
    follow_host(state);
    for (bool changed = true; !state.quit;) {
        if (changed) {
            prepare_text(state);
            raster::clear_page();
            explorer::draw_page(state);
            raster::present_page();
        }
        const raster::InputEvent event = raster::wait_input_event();
        changed = explorer::apply_input(state, input_of(event));
        if (event.kind == raster::InputKind::resize) changed = follow_host(state) || changed;
        follow_full_screen(state);
    }
    raster::close_display();
    return 0;
}
