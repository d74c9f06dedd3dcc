// The page wait in a web browser. This SDL cannot block for events, and no
// key reaches the page while the program runs: the wait looks for a key
// press, then sleeps, which (built with -sASYNCIFY) hands the browser its
// turn to show the page and deliver the keys. A tap, a click or the page's
// "Next" button, which SDL knows nothing of, turns the page as a key does:
// the page's script counts them and the wait takes one.
#include "display.h"
#include "host_page.h"
#include "input_event.h"

#include <emscripten.h>

namespace raster {

namespace {

// Long enough to leave the browser idle between looks, short enough that a
// key turns the page without a visible delay.
constexpr unsigned POLL_INTERVAL_MS = 10;

// The page's script counts the waits, so that it (and a test) knows when a
// page is complete: the program draws a page without pause and then waits.
// The names that the page shares with this code are quoted: the closure
// compiler renames every other property in the module's script.
void tell_page_waiting() {
    EM_ASM({
        Module['pageWaits'] = (Module['pageWaits'] || 0) + 1;
        if (Module['onPageWait']) Module['onPageWait'](Module['pageWaits']);
    });
}

bool take_page_turn() {
    return EM_ASM_INT({ return Module['takePageTurn'] ? Module['takePageTurn']() : 0; }) != 0;
}

}  // namespace

void wait_key_or_quit() {
    tell_page_waiting();
    SDL_Event event;
    for (;;) {
        while (SDL_PollEvent(&event) == 1) {
            if (event.type == SDL_KEYDOWN || event.type == SDL_QUIT) return;
        }
        if (take_page_turn()) return;
        emscripten_sleep(POLL_INTERVAL_MS);
    }
}

InputEvent wait_input_event() {
    static bool asked = false;
    if (!asked) {
        SDL_EnableUNICODE(1);
        asked = true;
    }
    tell_page_waiting();
    SDL_Event event;
    for (;;) {
        InputEvent input;
        while (SDL_PollEvent(&event) == 1) {
            if (input_of(event, input)) return input;
        }
        // The page's own "Next" button: the key that plays the next step.
        if (take_page_turn()) return {InputKind::key, SDLK_RIGHT, 0, 0, 0};
        const int button = take_page_button();
        if (button >= 0) return {InputKind::page_button, button, 0, 0, 0};
        HostPage page{};
        if (take_host_change() && host_page(page)) return {InputKind::resize, 0, 0, page.size.width, page.size.height};
        emscripten_sleep(POLL_INTERVAL_MS);
    }
}

}  // namespace raster
