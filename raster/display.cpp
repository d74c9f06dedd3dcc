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
constexpr int TEXT_CAPACITY = 128;  // draw_text's longest, the explorer's help lines with room

char font_error[256] = "";

// The faces open, by size: FONT_SIZE's first, then each other size as
// use_text_size first asks for it. A window resized again and again asks
// for a handful of sizes; past the most the engine holds the last slot is
// reused.
struct SizedFace {
    int pixels;
    TextFace* face;
};
SizedFace faces[TEXT_FACES_MOST];
int face_count = 0;

WindowKind window_kind = WindowKind::fixed;
bool full_screen = false;
PageSize desktop = DEFAULT_PAGE;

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
// Six of the colours chosen to stay apart for red-green colour-blind
// viewers, in steps of lightness from the darkest (each also tells from its
// neighbours in grey): blue, vermilion, bluish green, orange, sky blue,
// yellow.
constexpr Rgb SAFE_COLOURS[COLOUR_SLOTS] = {
    {0, 0, 0},
    {0, 114, 178}, {213, 94, 0}, {0, 158, 115},
    {230, 159, 0}, {86, 180, 233}, {240, 228, 66},
};
PaletteKind palette_kind = PaletteKind::standard;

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

std::uint32_t video_flags(bool whole_screen) {
    std::uint32_t flags = VIDEO_FLAGS;
    if (window_kind == WindowKind::resizable) flags |= SDL_RESIZABLE;
    if (whole_screen) flags |= SDL_FULLSCREEN;
    return flags;
}

PageSize fitted(PageSize size) {
    if (size.width < 1) size.width = 1;
    if (size.height < 1) size.height = 1;
    if (size.width > MAX_SCREEN_WIDTH) size.width = MAX_SCREEN_WIDTH;
    if (size.height > MAX_SCREEN_HEIGHT) size.height = MAX_SCREEN_HEIGHT;
    return size;
}

void map_palette() {
    const Rgb* colours = palette_kind == PaletteKind::safe ? SAFE_COLOURS : COLOURS;
    palette.background = SDL_MapRGB(screen->format, BACKGROUND.r, BACKGROUND.g, BACKGROUND.b);
    for (int i = 0; i < COLOUR_SLOTS; ++i) {
        palette.colours[i] = SDL_MapRGB(screen->format, colours[i].r, colours[i].g, colours[i].b);
    }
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

DisplayStatus open_display(const char* title, FontTrial trial, PageSize size, WindowKind kind) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return DisplayStatus::no_video;
    if (invisible_without_being_asked()) return DisplayStatus::no_display;

    // Before the first mode is set: after it SDL tells the window's size.
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    if (info != nullptr && info->current_w > 0 && info->current_h > 0) desktop = {info->current_w, info->current_h};
    window_kind = window_resizes() ? kind : WindowKind::fixed;
    full_screen = false;
    size = fitted(size);
    if (title != nullptr) SDL_WM_SetCaption(title, title);
    place_window();
    screen = SDL_SetVideoMode(size.width, size.height, SCREEN_DEPTH, video_flags(false));
    if (screen == nullptr) return DisplayStatus::no_window;

    map_palette();
    mark_screen_drawn();  // a new surface is black, not yet the white page
    clear_page();

    font = open_usable_font(trial);
    face_count = 0;
    if (font != nullptr) faces[face_count++] = {FONT_SIZE, font};
    return DisplayStatus::ready;
}

bool resize_display(PageSize size, bool whole_screen) {
    // A page's canvas takes the size the page gives it, but only the page
    // can show it on the whole screen.
    if (whole_screen && !window_resizes()) return false;
    size = fitted(size);
    Screen* resized = SDL_SetVideoMode(size.width, size.height, SCREEN_DEPTH, video_flags(whole_screen));
    if (resized == nullptr) return false;
    screen = resized;
    full_screen = whole_screen;
    map_palette();
    mark_screen_drawn();
    clear_page();
    return true;
}

bool display_full_screen() { return full_screen; }

void use_palette(PaletteKind kind) {
    if (kind == palette_kind) return;
    palette_kind = kind;
    map_palette();
}

PageSize desktop_size() { return desktop; }

bool use_text_size(int pixels) {
    if (face_count == 0) return false;
    if (pixels < SMALLEST_TEXT) pixels = SMALLEST_TEXT;
    if (pixels > LARGEST_TEXT) pixels = LARGEST_TEXT;
    for (int k = 0; k < face_count; ++k) {
        if (faces[k].pixels != pixels) continue;
        font = faces[k].face;
        return true;
    }
    if (face_count == TEXT_FACES_MOST) {
        // The engine holds no more: the last size asked for goes first. Its
        // kept texts go with it, or a new face at the same address would
        // find them.
        clear_text_cache();
        if (font == faces[face_count - 1].face) font = faces[0].face;
        close_text_face(faces[--face_count].face);
    }
    TextFace* face = open_text_face(FONT_FILE, pixels);
    if (face == nullptr) return false;
    faces[face_count++] = {pixels, face};
    font = face;
    return true;
}

int text_size() {
    for (int k = 0; k < face_count; ++k) {
        if (faces[k].face == font) return faces[k].pixels;
    }
    return FONT_SIZE;
}

void close_display() {
    clear_text_cache();
    for (int k = face_count - 1; k >= 0; --k) close_text_face(faces[k].face);
    face_count = 0;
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

int text_width(const char* text) {
    const std::size_t length = std::strlen(text);
    if (font == nullptr || length == 0 || length >= TEXT_CAPACITY) return 0;
    int pen[TEXT_CAPACITY];
    if (!text_pen_positions(font, text, pen)) return 0;
    return pen[length];
}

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
