/*
 * Opens the display of a windowed program and turns each kind of failure into a one-line message
 * for the user. The platform is prepared first, the display is opened next, and the hook for a
 * started video runs before the outcome is judged. A missing font is told apart from a display
 * failure by the global font still being null once the display reports ready.
 */
#include "startup.h"

#include "display.h"
#include "platform_start.h"

#include <cstdio>

namespace raster {

namespace {

void report_failure(const char* program, DisplayStatus status) {
    char message[512] = "";
    switch (status) {
    case DisplayStatus::ready:
        break;
    case DisplayStatus::no_video:
        std::snprintf(message, sizeof message, "%s: cannot start SDL video: %s", program, SDL_GetError());
        break;
    case DisplayStatus::no_display: {
        char driver[32] = "?";
        SDL_VideoDriverName(driver, sizeof driver);
        std::snprintf(message, sizeof message,
                      "%s: no display available (SDL could only offer its invisible '%s' video driver); "
                      "start it in a graphical session, or check DISPLAY",
                      program, driver);
        break;
    }
    case DisplayStatus::no_window:
        std::snprintf(message, sizeof message, "%s: cannot open an %d x %d window with %d bits per pixel: %s", program,
                      SCREEN_WIDTH, SCREEN_HEIGHT, SCREEN_DEPTH, SDL_GetError());
        break;
    }
    report_start_failure(message);
}

void report_missing_font(const char* program) {
    char directory[4096];
    working_directory(directory, sizeof directory);
    // Leaves 304 bytes beyond the directory's 4096 for the names and the cause; snprintf cuts
    // whatever does not fit.
    char message[4400];
    std::snprintf(message, sizeof message, "%s: cannot open the font file \"%s\" in %s: %s", program, FONT_FILE,
                  directory, font_open_error());
    report_start_failure(message);
}

}  // namespace

bool start_windowed_program(const char* program, FontNeed font_need, WindowKind kind, PageSize size) {
    prepare_platform_start();
    // A program that needs no font draws no text with it: whether it renders
    // changes nothing there.
    const DisplayStatus status =
        open_display(program, font_need == FontNeed::required ? FontTrial::render : FontTrial::none, size, kind);
    // Has to follow open_display: the POSIX version restores signal actions that SDL replaces as
    // it starts, so an earlier call would be undone.
    after_video_start();
    if (status != DisplayStatus::ready) {
        report_failure(program, status);
        return false;
    }
    if (font == nullptr && font_need == FontNeed::required) {
        // The display is already open here, so this path closes it, after the cause has been
        // reported.
        report_missing_font(program);
        close_display();
        return false;
    }
    return true;
}

}  // namespace raster
