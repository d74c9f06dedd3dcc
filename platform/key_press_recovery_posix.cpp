// Presses that SDL's X11 driver drops. It takes an X release followed at
// once (within 2 ms) by a press of the same key for the server's own key
// repeat: the release is dropped and the press becomes a repeat, which SDL
// 1.2's events never show. Macro tools, remote desktops and a key pressed
// and released faster than a person can do it send just that, so the X
// events themselves are watched, as SDL passes them on, and every press that
// follows a release SDL did not report is handed back as a press of its key.
//
// The server's own repeat sends no releases at all (SDL asks for detectable
// auto-repeat), so it is never mistaken for a press here.
#include "input_event.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace raster {

namespace {

constexpr int KEYCODES = 256;  // X keycodes are 8 to 255
// Lost presses waiting for the presses before them: a burst of more is cut
// short rather than overrun.
constexpr unsigned QUEUE = 128;

struct LostPress {
    int keycode;
    unsigned after;  // due once this many of the presses SDL reports are taken
};

// Watched as SDL queues its events (an event filter), where SDL's own press
// and release come right after the X event they stand for; the X events are
// kept out of the queue, which this SDL holds to 128 events and a burst of
// key events with their X events would overrun, dropping presses.
struct Recovery {
    bool down[KEYCODES];        // pressed at the X server, not yet released
    bool unreported[KEYCODES];  // released, and SDL has not said so
    int last_pressed;           // keycode of the last X press, -1 for none
    int last_released;          // of the last X release, -1 once SDL reported it
    unsigned queued;            // SDL presses queued, and taken by the program
    unsigned taken;
    InputEvent press_of[KEYCODES];  // the key and character SDL gave the keycode
    bool known[KEYCODES];
    LostPress lost[QUEUE];
    unsigned lost_first, lost_count;
};

Recovery recovery{};

void note_x_key(const XKeyEvent& key, bool press) {
    Recovery& r = recovery;
    const int k = static_cast<int>(key.keycode) % KEYCODES;
    if (!press) {
        r.down[k] = false;
        r.unreported[k] = true;
        r.last_released = k;
        return;
    }
    // A press after a release SDL did not report is one SDL took for the
    // server's repeat, and will not report either.
    if (r.unreported[k]) {
        r.unreported[k] = false;
        if (r.lost_count < QUEUE) r.lost[(r.lost_first + r.lost_count++) % QUEUE] = {k, r.queued};
    }
    r.last_pressed = r.down[k] ? -1 : k;  // a press while down is the server's own repeat
    r.down[k] = true;
}

int SDLCALL watch_queued_event(const SDL_Event* event) {
    Recovery& r = recovery;
    if (event->type == SDL_SYSWMEVENT) {
        if (event->syswm.msg != nullptr && event->syswm.msg->subsystem == SDL_SYSWM_X11) {
            const XEvent& x = event->syswm.msg->event.xevent;
            if (x.type == KeyPress || x.type == KeyRelease) note_x_key(x.xkey, x.type == KeyPress);
        }
        return 0;
    }
    if (event->type == SDL_KEYDOWN) {
        ++r.queued;
        if (r.last_pressed >= 0) r.known[r.last_pressed] = input_of(*event, r.press_of[r.last_pressed]);
        r.last_pressed = -1;
    } else if (event->type == SDL_KEYUP) {
        if (r.last_released >= 0) r.unreported[r.last_released] = false;
        r.last_released = -1;
    }
    return 1;
}

}  // namespace

void begin_key_press_recovery() {
    recovery.last_pressed = -1;
    recovery.last_released = -1;
    SDL_SetEventFilter(watch_queued_event);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void note_event_for_recovery(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN) ++recovery.taken;
}

bool recovered_key_press(InputEvent& press) {
    Recovery& r = recovery;
    while (r.lost_count > 0 && r.lost[r.lost_first].after <= r.taken) {
        const int k = r.lost[r.lost_first].keycode;
        r.lost_first = (r.lost_first + 1) % QUEUE;
        --r.lost_count;
        if (!r.known[k]) continue;
        press = r.press_of[k];
        return true;
    }
    return false;
}

}  // namespace raster
