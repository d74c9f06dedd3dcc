#include "startup.h"

#include "display.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace raster {

namespace {

// SDL turns SIGINT and SIGTERM into a quit event, which here would only turn
// a page. Give them back their default action: end the program.
void restore_terminating_signals() {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

void report_failure(const char* program, DisplayStatus status) {
    switch (status) {
    case DisplayStatus::ready:
        break;
    case DisplayStatus::no_video:
        std::fprintf(stderr, "%s: cannot start SDL video: %s\n", program, SDL_GetError());
        break;
    case DisplayStatus::no_display: {
        char driver[32] = "?";
        SDL_VideoDriverName(driver, sizeof driver);
        std::fprintf(stderr,
                     "%s: no display available (SDL could only offer its invisible '%s' video driver); "
                     "start it in a graphical session, or check DISPLAY\n",
                     program, driver);
        break;
    }
    case DisplayStatus::no_window:
        std::fprintf(stderr, "%s: cannot open an %d x %d window with %d bits per pixel: %s\n", program,
                     SCREEN_WIDTH, SCREEN_HEIGHT, SCREEN_DEPTH, SDL_GetError());
        break;
    }
}

void report_missing_font(const char* program) {
    char directory[4096];
    if (getcwd(directory, sizeof directory) == nullptr) std::snprintf(directory, sizeof directory, "%s", "?");
    std::fprintf(stderr, "%s: cannot open the font file \"%s\" in %s: %s\n", program, FONT_FILE, directory,
                 font_open_error());
}

}  // namespace

bool start_windowed_program(const char* program, FontNeed font_need) {
    std::atexit(SDL_Quit);
    const DisplayStatus status = open_display();
    restore_terminating_signals();
    if (status != DisplayStatus::ready) {
        report_failure(program, status);
        return false;
    }
    if (font == nullptr && font_need == FontNeed::required) {
        report_missing_font(program);
        close_display();
        return false;
    }
    return true;
}

}  // namespace raster
