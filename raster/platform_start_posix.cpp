// Start-up of a windowed program where main is the process entry.
#include "platform_start.h"

#include "x11_connection_loss.h"

#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace raster {

void prepare_platform_start() { std::atexit(SDL_Quit); }

// SDL turns SIGINT and SIGTERM into a quit event, which here would only turn
// a page. Give them back their default action: end the program.
void after_video_start() {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    end_on_x11_connection_loss();
}

void report_start_failure(const char* message) { std::fprintf(stderr, "%s\n", message); }

}  // namespace raster
