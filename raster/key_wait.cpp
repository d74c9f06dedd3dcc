// The page wait on a platform where SDL can block for events.
#include "display.h"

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

}  // namespace raster
