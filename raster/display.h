// The raster kit's display: one 800 x 600, 32-bit window surface, its mapped
// colours, the font, text at a point, and the page cycle of clearing,
// presenting and waiting for the user.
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
constexpr int FONT_SIZE = 20;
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
extern TextFace* font;  // null when the font could not be opened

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
DisplayStatus open_display(const char* title = nullptr, FontTrial trial = FontTrial::render);
// Closes the font (if open) and stops the text engine. SDL itself is shut down at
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

// Blocks until a key is pressed or the window is asked to close. Every other
// event is dropped. Returns early if SDL reports an error.
void wait_key_or_quit();

// One input for a program that tells keys and places apart.
enum class InputKind { key, click, quit };

struct InputEvent {
    InputKind kind;
    int key;        // SDLKey of a key press
    int character;  // what the key types (Latin-1), 0 for none
    int x, y;       // Screen pixel of a left click or tap
};

// Blocks until a key press, a left click or a close request, and hands it
// over; presses typed ahead come in order, and a held key repeats at the
// rate SDL was given. Every other event is dropped, but an uncovered window
// shows its page again. An error of SDL's comes back as a quit, never as a
// stale event.
InputEvent wait_input_event();

}  // namespace raster

#endif
