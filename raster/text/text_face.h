// The text engine behind draw_text, chosen by the build: SDL_ttf where the
// platform has it, our own FreeType renderer, or the glyphs that renderer
// made of the font at build time, built into the program. All give the same
// pixels for the same font file and size.
#ifndef RASTER_TEXT_FACE_H
#define RASTER_TEXT_FACE_H

#include <SDL.h>

namespace raster {

struct TextFace;  // an open font at one point size; defined by the engine

// Faces open at once, at most (one per size the pages draw at).
constexpr int TEXT_FACES_MOST = 8;
// The sizes the kit draws text at, in pixels.
constexpr int SMALLEST_TEXT = 8;
constexpr int LARGEST_TEXT = 96;

// False where the glyphs are built into the program: no font file is read,
// and open_text_face ignores its `file`.
bool text_face_reads_file();

// Starts the engine (if not yet started) and opens `file` at `point_size`.
// Null on failure, and text_face_error() then says why; with
// TEXT_FACES_MOST faces open; and where the glyphs are built in, at any
// size but theirs.
TextFace* open_text_face(const char* file, int point_size);

// `text` (Latin-1) in black, without anti-aliasing, on a new 8-bit surface
// whose colour key is the transparent pixel value 0; the caller frees it with
// SDL_FreeSurface. Null when nothing can be rendered (an empty text, a
// failure); text_face_error() then says why.
SDL_Surface* render_text_solid(TextFace* face, const char* text);

// A rendered text held by the engine itself: w x h pixels of one byte, rows
// pitch bytes apart, 0 transparent and any other value black ink.
struct TextIndices {
    const Uint8* pixels;
    int w, h, pitch;
};

// The pixels render_text_solid gives, without a surface, in memory of the
// engine's that the next call overwrites. False where the engine renders
// only on surfaces, or the text is too wide for that memory (then
// render_text_solid renders it). A surface costs most where it is a canvas
// of the page (the browser), and the kit keeps only a copy anyway.
bool render_text_indices(TextFace* face, const char* text, TextIndices& out);

// Where the glyphs of `text` stand on the surface render_text_solid gives:
// pen[i] the origin (on the baseline, in pixels from the surface's left
// edge) of the glyph of text[i], pen[length] where the pen ends after the
// last. `pen` holds strlen(text) + 1 entries. False when a glyph cannot be
// loaded; text_face_error() then says why.
bool text_pen_positions(TextFace* face, const char* text, int* pen);

// Rows of a rendered text above its baseline: a text drawn with its
// top-left corner at (x, y) stands on the baseline y + text_ascent.
int text_ascent(TextFace* face);

// Closes the face; the last face open stops the engine. Null is allowed.
void close_text_face(TextFace* face);

const char* text_face_error();

}  // namespace raster

#endif
