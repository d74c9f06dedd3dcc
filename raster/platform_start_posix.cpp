// Start-up of a windowed program where main is the process entry.
#include "platform_start.h"

#include "x11_connection_loss.h"

#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace raster {

// SDL turns SIGINT and SIGTERM into a quit event, which here would only turn
// a page. The SDL under sdl12-compat can be told not to (so that a signal
// during start-up ends the program too); any other gets them reset below.
void prepare_platform_start() {
    setenv("SDL_NO_SIGNAL_HANDLERS", "1", 0);
    std::atexit(SDL_Quit);
}

// Give SIGINT and SIGTERM back their default action: end the program.
void after_video_start() {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    end_on_x11_connection_loss();
}

void report_start_failure(const char* message) { std::fprintf(stderr, "%s\n", message); }

}  // namespace raster
