// The raster kit's display: one 32-bit window surface (800 x 600 unless a
// program asks for another size, or lets the user resize the window), its
// mapped colours, the font at one or more sizes, text at a point, and the
// page cycle of clearing, presenting and waiting for the user.
//
// The kit state is module-level, one instance per program, written by
// open_display and read by every drawing operation.
#ifndef RASTER_DISPLAY_H
#define RASTER_DISPLAY_H

#include "text_face.h"

#include <SDL.h>

#include <cstdint>

namespace raster {

constexpr int SCREEN_WIDTH = 800;
constexpr int SCREEN_HEIGHT = 600;
constexpr int SCREEN_DEPTH = 32;
// The largest Screen, a 4K projector's: the kit's tables of rows are this
// tall, and a larger window is drawn at this size in its top-left corner.
constexpr int MAX_SCREEN_WIDTH = 3840;
constexpr int MAX_SCREEN_HEIGHT = 2160;
constexpr int FONT_SIZE = 20;
// The smaller text of the explorer's 800 x 600 page (its sides' names, its
// two-digit operands). Where the glyphs are built in, these two sizes are.
constexpr int SMALL_TEXT_SIZE = 14;
// The sizes use_text_size takes, in pixels: SMALLEST_TEXT to LARGEST_TEXT
// (text_face.h).
constexpr const char* FONT_FILE = "times.ttf";  // resolved against the working directory
constexpr int COLOUR_SLOTS = 7;

using Screen = SDL_Surface;

// Mapped pixel values of the Screen's format: opaque, compared only for
// equality. colours[0] is the ink (black), which also stops every flood
// fill; colours[1..6] fill the 1st to 6th triangle of a figure.
struct Palette {
    std::uint32_t background;
    std::uint32_t colours[COLOUR_SLOTS];
};

extern Screen* screen;
extern Palette palette;

// The fills' colours: the programs' own, or six that red-green colour-blind
// viewers tell apart. Ink and background are the same in both.
enum class PaletteKind { standard, safe };
// From the next drawing on; what is drawn already keeps its colours.
void use_palette(PaletteKind kind);
extern TextFace* font;  // the face draw_text uses; null when the font could not be opened

struct PageSize {
    int width, height;
};
constexpr PageSize DEFAULT_PAGE = {SCREEN_WIDTH, SCREEN_HEIGHT};

// A fixed window keeps its size; a resizable one follows the user's
// resizing (InputKind::resize) and can be made full screen.
enum class WindowKind { fixed, resizable };

enum class DisplayStatus {
    ready,
    no_video,    // SDL's video subsystem did not start
    no_display,  // SDL fell back to an invisible surface: no display to show it on
    no_window,   // no surface of the requested mode
};

// How far open_display tries the font once it is open: by rendering a few
// glyphs, which alone shows a damaged or cut-short file that still opens,
// for a program that draws text; not at all for one that draws none, for
// which those glyphs were about 1.4 million instructions (callgrind), a
// fifth of what its start does beyond a bare SDL program's.
enum class FontTrial { render, none };

// Starts SDL video, opens the window with `title` (if any), never with its
// top-left corner off the screen, maps the palette, clears the page, opens
// the font. On anything but `ready` nothing may be drawn. A font that is
// missing, no regular file, unreadable or (tried) renders no text still
// gives `ready`; font stays null and font_open_error() says why.
DisplayStatus open_display(const char* title = nullptr, FontTrial trial = FontTrial::render,
                           PageSize size = DEFAULT_PAGE, WindowKind kind = WindowKind::fixed);
// Gives the open display a Screen of `size` (cut to MAX_SCREEN_*; at least
// 1 x 1), full screen or in a window, and clears it. False, with the old
// Screen kept, when SDL offers no such mode, or for the whole screen where
// only the page around the canvas can have it (the browser: the page gives
// its canvas any other size, host_page.h).
bool resize_display(PageSize size, bool full_screen);
bool display_full_screen();
// The desktop's size, to go full screen at; DEFAULT_PAGE when SDL cannot
// tell it.
PageSize desktop_size();

// draw_text's face becomes the font at `pixels` (SMALLEST_TEXT to
// LARGEST_TEXT, else the nearest), opened on first use and kept until
// close_display. FONT_SIZE is the face open_display opened. False, with the
// face unchanged, when no font is open or that size cannot be opened.
bool use_text_size(int pixels);
int text_size();

// Closes the font at every size (if open) and stops the text engine. SDL itself is shut down at
// program exit.
void close_display();

const char* font_open_error();

// The whole Screen becomes the background colour.
void clear_page();
// Shows what has been drawn since the last flip.
void present_page();

// printf-style text in black with its top-left corner at (x, y), clipped to
// the Screen. Texts longer than the buffer are cut; without a font, or when
// rendering fails, nothing is drawn.
void draw_text(int x, int y, const char* format, ...) __attribute__((format(printf, 3, 4)));

// The width in pixels `text` takes at draw_text's size (the pen's advance
// over it); 0 without a font, for an empty text, or one longer than
// draw_text draws.
int text_width(const char* text);

// Blocks until a key is pressed or the window is asked to close. Every other
// event is dropped. Returns early if SDL reports an error.
void wait_key_or_quit();

// One input for a program that tells keys and places apart.
// page_button: a press of one of the buttons the web page shows for the
// program (host_page.h), its number in `key`.
enum class InputKind { key, click, quit, resize, page_button };

struct InputEvent {
    InputKind kind;
    int key;        // SDLKey of a key press
    int character;  // what the key types (Latin-1), 0 for none
    int x, y;       // Screen pixel of a left click or tap; the new size of a resize
};

// Blocks until a key press, a left click, a close request or (for a
// resizable window) the user's resizing of the window, and hands it over; presses typed ahead come in order, and a held key repeats at the
// rate SDL was given. Every other event is dropped, but an uncovered window
// shows its page again. An error of SDL's comes back as a quit, never as a
// stale event.
InputEvent wait_input_event();

}  // namespace raster

#endif
