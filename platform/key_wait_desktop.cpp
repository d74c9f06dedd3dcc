// The page wait on the desktop, where the program sleeps until the window
// system has something for it (wait_for_window_events).
#include "display.h"
#include "input_event.h"

namespace raster {

namespace {

// SDL_WaitEvent without its looks every 10 ms: 1 with the next event, -1
// when none can come, as SDL_WaitEvent fails then: SDL's video is not
// running (SDL_PollEvent only finds nothing).
int wait_event(SDL_Event& event) {
    for (;;) {
        const int got = SDL_PollEvent(&event);
        if (got != 0) return got;
        if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return -1;
        wait_for_window_events(-1);
    }
}

}  // namespace

void wait_key_or_quit() {
    SDL_Event event;
    // Anything but 1 ends the wait rather than re-reading a stale event.
    while (wait_event(event) == 1) {
        if (event.type == SDL_KEYDOWN || event.type == SDL_QUIT) return;
        // The window was covered or hidden and shown again: what it showed is
        // lost, so show the page again. The Screen still holds it.
        if (event.type == SDL_VIDEOEXPOSE) present_page();
    }
}

namespace {

// A held key repeats at SDL's default rate, timed here rather than by SDL:
// this SDL starts its repeat when it hands the press over, which for a key
// released at once can be after the release, and the key then repeats for
// ever. Here only a press starts it and the key's release, or the window's
// loss of the keyboard, ends it.
constexpr Uint32 REPEAT_DELAY_MS = SDL_DEFAULT_REPEAT_DELAY;
constexpr Uint32 REPEAT_INTERVAL_MS = SDL_DEFAULT_REPEAT_INTERVAL;

struct HeldKey {
    bool held;
    InputEvent press;
    Uint32 due;  // SDL_GetTicks() of the next repeat
};

HeldKey held_key{};

// Characters are off in SDL until asked for; asked on the first wait, so
// that the programs that only wait for any key never see them.
void begin_input_events() {
    static bool begun = false;
    if (begun) return;
    SDL_EnableUNICODE(1);
    begun = true;
}

void note_held_key(const SDL_Event& event, const InputEvent& input, bool is_input) {
    if (is_input && input.kind == InputKind::key) {
        held_key = {true, input, SDL_GetTicks() + REPEAT_DELAY_MS};
    } else if (event.type == SDL_KEYUP && static_cast<int>(event.key.keysym.sym) == held_key.press.key) {
        held_key.held = false;
    } else if (event.type == SDL_ACTIVEEVENT && event.active.gain == 0 && (event.active.state & SDL_APPINPUTFOCUS) != 0) {
        held_key.held = false;
    }
}

bool still_held() {
    if (!held_key.held) return false;
    const Uint8* keys = SDL_GetKeyState(nullptr);
    held_key.held = keys[held_key.press.key] != 0;
    return held_key.held;
}

enum class Wait { event, repeat, error };

// The next event; while a key is held, a repeat of it when one is due.
Wait next_event(SDL_Event& event) {
    while (still_held()) {
        if (SDL_PollEvent(&event) == 1) return Wait::event;
        const Uint32 now = SDL_GetTicks();
        // Wraps after 49 days: the difference, not the ticks, is compared.
        const Sint32 left = static_cast<Sint32>(held_key.due - now);
        if (left <= 0) {
            held_key.due = now + REPEAT_INTERVAL_MS;
            return Wait::repeat;
        }
        wait_for_window_events(static_cast<int>(left));
    }
    return wait_event(event) == 1 ? Wait::event : Wait::error;
}

}  // namespace

InputEvent wait_input_event() {
    begin_input_events();
    for (;;) {
        InputEvent input;
        if (recovered_key_press(input)) {
            held_key = {true, input, SDL_GetTicks() + REPEAT_DELAY_MS};
            return input;
        }
        SDL_Event event;
        const Wait got = next_event(event);
        if (got == Wait::error) return {InputKind::quit, 0, 0, 0, 0};
        if (got == Wait::repeat) return held_key.press;
        note_event_for_recovery(event);
        const bool is_input = input_of(event, input);
        note_held_key(event, input, is_input);
        if (is_input) return input;
        if (event.type == SDL_VIDEOEXPOSE) present_page();
    }
}

}  // namespace raster
