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
// Presses SDL has yet to hand over, and lost presses waiting for the press
// before them: a burst of more is cut short rather than overrun.
constexpr unsigned QUEUE = 128;

struct LostPress {
    int keycode;
    unsigned after;  // due once this many of the presses SDL reports are out
};

struct Recovery {
    bool down[KEYCODES];      // pressed at the X server, not yet released
    bool unreported[KEYCODES];  // released, and SDL has not said so (yet)
    int last_released;        // -1 once SDL has reported it
    // The presses SDL reports, in order: SDL hands them over late (after the
    // next X event), so each is matched to its keycode here by its place.
    int reported_keycode[QUEUE];
    unsigned expected, delivered;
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
    if (r.unreported[k]) {
        r.unreported[k] = false;
        if (r.lost_count < QUEUE) r.lost[(r.lost_first + r.lost_count++) % QUEUE] = {k, r.expected};
    } else if (!r.down[k] && r.expected - r.delivered < QUEUE) {
        r.reported_keycode[r.expected++ % QUEUE] = k;
    }
    r.down[k] = true;
}

}  // namespace

void begin_key_press_recovery() {
    recovery.last_released = -1;
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void note_event_for_recovery(const SDL_Event& event) {
    Recovery& r = recovery;
    if (event.type == SDL_SYSWMEVENT && event.syswm.msg != nullptr && event.syswm.msg->subsystem == SDL_SYSWM_X11) {
        const XEvent& x = event.syswm.msg->event.xevent;
        if (x.type == KeyPress || x.type == KeyRelease) note_x_key(x.xkey, x.type == KeyPress);
    } else if (event.type == SDL_KEYDOWN && r.delivered < r.expected) {
        const int k = r.reported_keycode[r.delivered++ % QUEUE];
        r.known[k] = input_of(event, r.press_of[k]);
    } else if (event.type == SDL_KEYUP) {
        // SDL reports a release right after its X event, and hands over any
        // press it still holds before it: what it has not reported by now it
        // never will.
        if (r.last_released >= 0) r.unreported[r.last_released] = false;
        r.last_released = -1;
        r.delivered = r.expected;
    }
}

bool recovered_key_press(InputEvent& press) {
    Recovery& r = recovery;
    while (r.lost_count > 0 && r.lost[r.lost_first].after <= r.delivered) {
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
