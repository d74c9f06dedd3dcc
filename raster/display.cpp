#include "display.h"

#include "draw_target.h"
#include "drawn_area.h"
#include "pixels.h"
#include "platform_start.h"
#include "text_cache.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace raster {

Screen* screen = nullptr;
Palette palette{};
TextFace* font = nullptr;
namespace {
const DrawTarget* draw_target = nullptr;
}  // namespace

void set_draw_target(const DrawTarget* target) { draw_target = target; }
const DrawTarget* current_draw_target() { return draw_target; }

namespace {

constexpr std::uint32_t VIDEO_FLAGS = SDL_HWSURFACE | SDL_DOUBLEBUF;  // windowed, not full screen
constexpr int TEXT_CAPACITY = 64;  // the longest text drawn has 7 characters

char font_error[256] = "";

// Every character the pages draw. A font file cut short may still open and
// then render nothing, or not all of these.
constexpr const char* FONT_PROBE_TEXT = "0123456789()x- ";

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

// False, with the reason in font_error, when FONT_FILE cannot be a font: a
// FIFO or device would block or never end the read, a directory is no file.
bool font_file_readable() {
    struct stat info;
    if (stat(FONT_FILE, &info) != 0) {
        std::snprintf(font_error, sizeof font_error, "%s", std::strerror(errno));
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        std::snprintf(font_error, sizeof font_error, "not a regular file");
        return false;
    }
    FILE* file = std::fopen(FONT_FILE, "rb");
    if (file == nullptr) {
        std::snprintf(font_error, sizeof font_error, "%s", std::strerror(errno));
        return false;
    }
    std::fclose(file);
    return true;
}

bool renders_ink(TextFace* face) {
    SDL_Surface* probe = render_text_solid(face, FONT_PROBE_TEXT);
    if (probe == nullptr) return false;
    // 8 bits per pixel; 0 is the transparent value, anything else a glyph
    // pixel. Read as the engines wrote it, without a lock: in the browser a
    // lock would first copy the surface's (empty) canvas over these pixels.
    bool ink = false;
    const Uint8* pixels = static_cast<const Uint8*>(probe->pixels);
    for (int y = 0; y < probe->h && !ink; ++y) {
        for (int x = 0; x < probe->w && !ink; ++x) ink = pixels[y * probe->pitch + x] != 0;
    }
    SDL_FreeSurface(probe);
    return ink;
}

TextFace* open_usable_font(FontTrial trial) {
    if (text_face_reads_file() && !font_file_readable()) return nullptr;
    TextFace* face = open_text_face(FONT_FILE, FONT_SIZE);
    if (face == nullptr) {
        std::snprintf(font_error, sizeof font_error, "%s", text_face_error());
        return nullptr;
    }
    if (trial == FontTrial::render && !renders_ink(face)) {
        std::snprintf(font_error, sizeof font_error, "it renders no text (a damaged or cut-short font file?)");
        close_text_face(face);
        return nullptr;
    }
    return face;
}

}  // namespace

DisplayStatus open_display(const char* title, FontTrial trial) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return DisplayStatus::no_video;
    if (invisible_without_being_asked()) return DisplayStatus::no_display;

    if (title != nullptr) SDL_WM_SetCaption(title, title);
    place_window();
    screen = SDL_SetVideoMode(SCREEN_WIDTH, SCREEN_HEIGHT, SCREEN_DEPTH, VIDEO_FLAGS);
    if (screen == nullptr) return DisplayStatus::no_window;

    palette.background = SDL_MapRGB(screen->format, BACKGROUND.r, BACKGROUND.g, BACKGROUND.b);
    for (int i = 0; i < COLOUR_SLOTS; ++i) {
        palette.colours[i] = SDL_MapRGB(screen->format, COLOURS[i].r, COLOURS[i].g, COLOURS[i].b);
    }
    mark_screen_drawn();  // a new surface is black, not yet the white page
    clear_page();

    font = open_usable_font(trial);
    return DisplayStatus::ready;
}

void close_display() {
    clear_text_cache();
    close_text_face(font);
    font = nullptr;
}

const char* font_open_error() { return font_error; }

// Everything else is white already (drawn_area.h).
void clear_page() {
    if (draw_target != nullptr) {
        draw_target->clear(draw_target->context);
        return;
    }
    ScreenLock lock;
    clear_drawn_area();
}

void present_page() { SDL_Flip(screen); }

void draw_text(int x, int y, const char* format, ...) {
    if (font == nullptr) return;
    char text[TEXT_CAPACITY];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);

    if (draw_target != nullptr) {
        draw_target->text(draw_target->context, x, y, text);
        return;
    }
    const TextBox box = draw_cached_text(font, text, screen, x, y);
    mark_drawn(box.x, box.y, box.x + box.width - 1, box.y + box.height - 1);
}

}  // namespace raster
