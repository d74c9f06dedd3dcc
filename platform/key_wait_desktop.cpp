// The page wait on a platform where SDL can block for events.
#include "display.h"
#include "input_event.h"

namespace raster {

void wait_key_or_quit() {
    SDL_Event event;
    // This SDL returns -1, not 0, on error: anything but 1 ends the wait
    // rather than re-reading a stale event.
    while (SDL_WaitEvent(&event) == 1) {
        if (event.type == SDL_KEYDOWN || event.type == SDL_QUIT) return;
        // The window was covered or hidden and shown again: what it showed is
        // lost, so show the page again. The Screen still holds it.
        if (event.type == SDL_VIDEOEXPOSE) present_page();
    }
}

namespace {

// Characters and repeat are off in SDL until asked for; asked on the first
// wait, so that the programs that only wait for any key never see repeats.
void ask_for_characters_and_repeat() {
    static bool asked = false;
    if (asked) return;
    SDL_EnableUNICODE(1);
    SDL_EnableKeyRepeat(SDL_DEFAULT_REPEAT_DELAY, SDL_DEFAULT_REPEAT_INTERVAL);
    asked = true;
}

}  // namespace

InputEvent wait_input_event() {
    ask_for_characters_and_repeat();
    SDL_Event event;
    InputEvent input;
    while (SDL_WaitEvent(&event) == 1) {
        if (input_of(event, input)) return input;
        if (event.type == SDL_VIDEOEXPOSE) present_page();
    }
    return {InputKind::quit, 0, 0, 0, 0};
}

}  // namespace raster
