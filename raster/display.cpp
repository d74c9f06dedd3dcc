#include "display.h"

#include "text_cache.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace raster {

Screen* screen = nullptr;
Palette palette{};
TextFace* font = nullptr;

namespace {

constexpr std::uint32_t VIDEO_FLAGS = SDL_HWSURFACE | SDL_DOUBLEBUF;  // windowed, not full screen
constexpr int TEXT_CAPACITY = 64;  // the longest text drawn has 7 characters

char font_error[256] = "";

struct Rgb {
    Uint8 r, g, b;
};
constexpr Rgb BACKGROUND = {255, 255, 255};
constexpr Rgb COLOURS[COLOUR_SLOTS] = {
    {0, 0, 0},                                            // ink
    {250, 0, 0}, {0, 250, 0}, {0, 0, 250},                // red, green, blue
    {250, 250, 0}, {250, 0, 250}, {0, 250, 250},          // yellow, magenta, cyan
};

bool named_in_environment(const char* driver) {
    const char* wanted = std::getenv("SDL_VIDEODRIVER");
    return wanted != nullptr && std::strcmp(wanted, driver) == 0;
}

// With no display to connect to, this SDL quietly hands out an invisible
// off-screen surface; a program waiting for a key on it would wait forever.
// Such a driver is fine only when the user asked for it.
bool invisible_without_being_asked() {
    char name[32] = "";
    if (SDL_VideoDriverName(name, sizeof name) == nullptr) return false;
    const bool invisible = std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0;
    return invisible && !named_in_environment(name);
}

}  // namespace

DisplayStatus open_display() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return DisplayStatus::no_video;
    if (invisible_without_being_asked()) return DisplayStatus::no_display;

    screen = SDL_SetVideoMode(SCREEN_WIDTH, SCREEN_HEIGHT, SCREEN_DEPTH, VIDEO_FLAGS);
    if (screen == nullptr) return DisplayStatus::no_window;

    palette.background = SDL_MapRGB(screen->format, BACKGROUND.r, BACKGROUND.g, BACKGROUND.b);
    for (int i = 0; i < COLOUR_SLOTS; ++i) {
        palette.colours[i] = SDL_MapRGB(screen->format, COLOURS[i].r, COLOURS[i].g, COLOURS[i].b);
    }
    clear_page();

    font = open_text_face(FONT_FILE, FONT_SIZE);
    if (font == nullptr) {
        std::snprintf(font_error, sizeof font_error, "%s", text_face_error());
    }
    return DisplayStatus::ready;
}

void close_display() {
    clear_text_cache();
    close_text_face(font);
    font = nullptr;
}

const char* font_open_error() { return font_error; }

void clear_page() { SDL_FillRect(screen, nullptr, palette.background); }

void present_page() { SDL_Flip(screen); }

void draw_text(int x, int y, const char* format, ...) {
    if (font == nullptr) return;
    char text[TEXT_CAPACITY];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);

    draw_cached_text(font, text, screen, x, y);
}

}  // namespace raster
