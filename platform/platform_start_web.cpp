// Start-up of a windowed program in a web browser. The page outlives the
// program: there is no window to close and no signal to give back, and this
// SDL's SDL_Quit does nothing but say so on standard output.
#include "platform_start.h"

#include <emscripten.h>

#include <cstdio>

#include <unistd.h>

namespace raster {

void prepare_platform_start() {}

// The canvas has its place in the page.
void place_window() {}

bool window_resizes() { return false; }

// A key held down sends repeated keydowns, each of which this SDL would
// turn into a key press; the native programs have key repeat off, so one
// held key turns one page. The filter listens on the window, ahead of SDL's
// listener on the document.
void after_video_start() {
    EM_ASM({
        window.addEventListener('keydown', function(event) {
            if (event.repeat) event.stopImmediatePropagation();
        }, true);
    });
}

// Standard error goes to the browser's console, which a student never
// opens: the message is also put on the page, where the page's script shows
// it instead of the canvas. The page's name for that is quoted, which the
// closure compiler keeps.
void report_start_failure(const char* message) {
    std::fprintf(stderr, "%s\n", message);
    EM_ASM({
        if (Module['showStartFailure']) Module['showStartFailure'](UTF8ToString($0));
    }, message);
}

void working_directory(char* buffer, std::size_t size) {
    if (getcwd(buffer, size) == nullptr) std::snprintf(buffer, size, "%s", "?");
}

}  // namespace raster
