// On X every event SDL reads comes through the connection to the X server,
// so its descriptor turning readable is what the wait is for. SDL reads out
// what Xlib has queued when SDL_PollEvent finds nothing, which the wait's
// callers have just seen; but an event that came in while Xlib waited for a
// reply (the page's present waits for one) can be held by the library under
// Xlib (XCB) with nothing left on the descriptor, and SDL's look does not
// reach it. XPending moves such events into Xlib's queue, and the wait then
// returns at once for SDL to read them. A signal (Ctrl-C, which SDL turns into a close
// request) ends the poll with EINTR; a broken connection makes the
// descriptor readable, and the next read of it ends the program
// (x11_connection_loss_posix.cpp).
#include "input_event.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>

namespace raster {

namespace {

// Null when SDL names no X connection (a driver other than X11): the wait
// then looks every LOOK_MS, as SDL's own does.
Display* connection() {
    static bool asked = false;
    static Display* display = nullptr;
    if (!asked) {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWMInfo(&info) == 1 && info.subsystem == SDL_SYSWM_X11) display = info.info.x11.display;
        asked = true;
    }
    return display;
}

constexpr int LOOK_MS = 10;

}  // namespace

void wait_for_window_events(int timeout_ms) {
    Display* display = connection();
    if (display == nullptr) {
        SDL_Delay(static_cast<Uint32>(timeout_ms >= 0 && timeout_ms < LOOK_MS ? timeout_ms : LOOK_MS));
        return;
    }
    if (XPending(display) > 0) return;
    pollfd readable{ConnectionNumber(display), POLLIN, 0};
    poll(&readable, 1, timeout_ms < 0 ? -1 : timeout_ms);
}

}  // namespace raster
