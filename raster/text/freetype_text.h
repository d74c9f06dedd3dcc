// Solid (monochrome) text on FreeType, laid out and placed the way SDL_ttf
// 2.0 lays out and places its solid text, so that the same font file at the
// same size gives the same surface, pixel for pixel. It stands on its own
// (no SDL_ttf), so that it can be built where SDL_ttf is missing and linked
// next to SDL_ttf where both are to be compared.
//
// The layout rules, each a behaviour of SDL_ttf's solid text:
// - the font is set to `point_size` at 72 dpi; ascent and descent are the
//   face's, scaled and rounded up to whole pixels; the surface is
//   ascent - descent + 1 rows high whatever the text;
// - every glyph is loaded with FreeType's default (normal) hinting and drawn
//   with its monochrome rasteriser; its box is its hinted metrics in whole
//   pixels (bearing rounded down, extent rounded up);
// - glyphs follow each other by their rounded advance plus the face's
//   kerning (its 'kern' table) between two known glyphs;
// - the surface spans from the leftmost glyph edge (or 0) to the farther of
//   each glyph's right edge and its advance; a first glyph that reaches left
//   of the origin moves the whole text right by that much;
// - glyph rows fall at ascent minus the glyph's top above the baseline, and
//   rows outside the surface are dropped.
#ifndef RASTER_FREETYPE_TEXT_H
#define RASTER_FREETYPE_TEXT_H

#include "solid_text_layout.h"

#include <SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace freetype_text {

struct Font {
    FT_Library library;
    FT_Face face;
    bool kerning;  // the face has a kerning table
    int ascent;    // whole pixels above the baseline, rounded up
    int height;    // rows of every rendered surface
};

// Opens `file` (a scalable font; face 0) at `point_size` (1 .. 1000) into
// `font`. False on failure, with last_error() saying why and `font` closed.
bool open_font(Font& font, const char* file, int point_size);

// `text` (Latin-1, one byte a character) on a new 8-bit surface: pixel value
// 0 is transparent (the colour key, palette entry the inverse of `colour`),
// value 1 is ink (palette entry `colour`). Null, with last_error() set, when
// the text has no width (the empty text) or a glyph or the surface fails.
SDL_Surface* render_solid(const Font& font, const char* text, SDL_Color colour);

// Where render_solid sets each glyph of `text`: solid_text::pen_positions.
// False, with last_error() set, when FreeType fails.
bool pen_positions(const Font& font, const char* text, int* pen);

// One glyph as solid text draws it, for those who keep glyphs (the tables
// made at build time): its box, and its bitmap, valid until the next glyph
// is loaded, of which the first `columns` columns count (the bitmap's width
// cut to the box).
struct RenderedGlyph {
    solid_text::SolidGlyphBox box;
    const FT_Bitmap* bitmap;
    int rows;
    int columns;
};

// The glyph of Latin-1 `code`, loaded and rendered into the face's slot.
// False, with last_error() set, when FreeType fails.
bool load_rendered_glyph(const Font& font, unsigned char code, RenderedGlyph& glyph);

// Whether a rendered glyph's bitmap has ink at (row, column).
bool pixel_set(const FT_Bitmap& bitmap, int row, int column);

// What solid text adds to the advance between two glyphs.
int kerning(const Font& font, const solid_text::SolidGlyphBox& left, const solid_text::SolidGlyphBox& right);

// Frees what open_font took; a closed or zeroed Font is allowed.
void close_font(Font& font);

const char* last_error();

}  // namespace freetype_text

#endif
