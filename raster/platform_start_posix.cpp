// Start-up of a windowed program where main is the process entry.
#include "platform_start.h"

#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace raster {

// This SDL 1.2 runs over SDL 2, which by default draws the window through an
// OpenGL renderer: on a software GL that loads a compiler and dozens of
// threads, and costs more start-up and memory than all our drawing. The
// window surface of SDL's framebuffer shows the same pixels. Whoever sets
// these variables (or SDL_VIDEODRIVER) keeps their choice.
void prepare_platform_start() {
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    std::atexit(SDL_Quit);
}

// SDL turns SIGINT and SIGTERM into a quit event, which here would only turn
// a page. Give them back their default action: end the program.
void after_video_start() {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

void report_start_failure(const char* message) { std::fprintf(stderr, "%s\n", message); }

}  // namespace raster
