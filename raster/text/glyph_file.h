// The glyphs of one size in a file of their own, for where they are fetched
// when a page first draws at that size (the browser, past the sizes built
// in): the tables of prebuilt_glyphs.h in bytes. glyph_table_maker writes
// them; the engine on prebuilt glyphs reads them.
//
// The layout, every number little-endian:
//   "BTGLYPH1"; point size, ascent, height (u16 each); the font file's
//   length and hash (u64 each); 256 glyphs of 12 bytes (known, min_x,
//   max_x, min_y, max_y, advance, rows, columns as bytes, ink's offset u32);
//   the kerning's count (u32) and its triples (left, right, delta);
//   the ink's length (u32) and its bytes.
#ifndef RASTER_GLYPH_FILE_H
#define RASTER_GLYPH_FILE_H

#include "prebuilt_glyphs.h"

#include <cstddef>
#include <cstdio>

namespace prebuilt_glyphs {

// Where such a file stands, beside the program's page: FILE_FORMAT with
// the point size.
constexpr const char* FILE_FORMAT = "glyphs/times-%d.glyphs";

// One size read from its file. The kerning and the ink are the file's own
// bytes, which must outlive it.
struct FileGlyphs {
    Face face;
    Glyph glyphs[256];
    SizedGlyphs sized;  // points into this struct and the bytes
};

// Reads `length` bytes of a glyph file into `out`. False when they are
// not one (cut short, of another layout, an offset beyond the ink); `why`
// then says what is wrong.
bool read_glyph_file(const unsigned char* bytes, std::size_t length, FileGlyphs& out, char* why, std::size_t why_size);

// Writes one size's tables in the file's layout; false on a write error.
bool write_glyph_file(const SizedGlyphs& glyphs, std::FILE* out);

}  // namespace prebuilt_glyphs

#endif
