// On X every event SDL reads comes through the connection to the X server,
// so its descriptor turning readable is what the wait is for. SDL reads out
// everything queued on the connection when SDL_PollEvent finds nothing,
// which the wait's callers have just seen: nothing can be waiting unread
// behind the descriptor. A signal (Ctrl-C, which SDL turns into a close
// request) ends the poll with EINTR; a broken connection makes the
// descriptor readable, and the next read of it ends the program
// (x11_connection_loss_posix.cpp).
#include "input_event.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>

namespace raster {

namespace {

// -1 when SDL names no X connection (a driver other than X11): the wait then
// looks every LOOK_MS, as SDL's own does.
int connection_descriptor() {
    static int descriptor = -2;
    if (descriptor == -2) {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        descriptor = SDL_GetWMInfo(&info) == 1 && info.subsystem == SDL_SYSWM_X11 && info.info.x11.display != nullptr
                         ? ConnectionNumber(info.info.x11.display)
                         : -1;
    }
    return descriptor;
}

constexpr int LOOK_MS = 10;

}  // namespace

void wait_for_window_events(int timeout_ms) {
    const int descriptor = connection_descriptor();
    if (descriptor < 0) {
        SDL_Delay(static_cast<Uint32>(timeout_ms >= 0 && timeout_ms < LOOK_MS ? timeout_ms : LOOK_MS));
        return;
    }
    pollfd connection{descriptor, POLLIN, 0};
    poll(&connection, 1, timeout_ms < 0 ? -1 : timeout_ms);
}

}  // namespace raster
