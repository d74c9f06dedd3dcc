// Start-up of a windowed program where main is the process entry.
#include "platform_start.h"

#include "display.h"
#include "input_event.h"
#include "x11_connection_loss.h"

#include <SDL.h>

#include <csignal>
#include <cstdio>

#include <unistd.h>
#include <cstdlib>

namespace raster {

namespace {

bool unset_or_empty(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr || value[0] == '\0';
}

// A WAYLAND_DISPLAY that is a whole path needs no runtime folder.
bool wayland_out_of_reach() {
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return unset_or_empty("XDG_RUNTIME_DIR") && (wayland == nullptr || wayland[0] != '/');
}

}  // namespace

// SDL turns SIGINT and SIGTERM into a quit event, which here would only turn
// a page. The SDL under sdl12-compat can be told not to (so that a signal
// during start-up ends the program too); any other gets them reset below.
//
// This SDL 1.2 runs over SDL 2, which by default draws the window through an
// OpenGL renderer: on a software GL that loads a compiler and dozens of
// threads, and costs more start-up and memory than all our drawing. The
// window surface of SDL's framebuffer shows the same pixels. SDL 2 also
// drops a click that comes within 10 ms of the window's gaining the focus,
// which SDL 1.2 and the Windows programs deliver: a click that focuses the
// window counts here too. Whoever sets these variables (or SDL_VIDEODRIVER)
// keeps their choice.
//
// Without a runtime folder, where a Wayland compositor's socket would be, no
// Wayland display can be reached; when X fails, SDL's Wayland driver tries
// anyway, and the Wayland library prints a complaint of its own about
// XDG_RUNTIME_DIR before our message. SDL is then sent to X alone, with the
// off-screen driver behind it so that a missing display fails as usual.
void prepare_platform_start() {
    if (wayland_out_of_reach() && std::getenv("SDL_VIDEODRIVER") == nullptr) {
        setenv("SDL_VIDEODRIVER", "x11,offscreen", 1);
    }
    setenv("SDL_NO_SIGNAL_HANDLERS", "1", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_MOUSE_FOCUS_CLICKTHROUGH", "1", 0);
    std::atexit(SDL_Quit);
}

// Give SIGINT and SIGTERM back their default action: end the program.
void after_video_start() {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    end_on_x11_connection_loss();
    // Before SDL first reads the X events: a key pressed as the first page
    // appears is already among them.
    begin_key_press_recovery();
}

// SDL centres the window; on a screen smaller than the window that puts its
// top-left corner, where the page number is, off the screen. There the
// window goes to the top (or left) edge instead, unless the user placed it.
void place_window() {
    if (SDL_getenv("SDL_VIDEO_WINDOW_POS") != nullptr || SDL_getenv("SDL_VIDEO_CENTERED") != nullptr) return;
    const SDL_VideoInfo* desktop = SDL_GetVideoInfo();
    if (desktop == nullptr || desktop->current_w <= 0 || desktop->current_h <= 0) return;
    if (desktop->current_w >= SCREEN_WIDTH && desktop->current_h >= SCREEN_HEIGHT) return;
    const int x = desktop->current_w > SCREEN_WIDTH ? (desktop->current_w - SCREEN_WIDTH) / 2 : 0;
    const int y = desktop->current_h > SCREEN_HEIGHT ? (desktop->current_h - SCREEN_HEIGHT) / 2 : 0;
    static char position[64];  // putenv keeps the string itself
    std::snprintf(position, sizeof position, "SDL_VIDEO_WINDOW_POS=%d,%d", x, y);
    SDL_putenv(position);
}

bool window_resizes() { return true; }

void report_start_failure(const char* message) { std::fprintf(stderr, "%s\n", message); }

void working_directory(char* buffer, std::size_t size) {
    if (getcwd(buffer, size) == nullptr) std::snprintf(buffer, size, "%s", "?");
}

}  // namespace raster
