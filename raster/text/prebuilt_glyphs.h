// The glyphs of the programs' one font at its sizes (raster::FONT_SIZE and
// raster::SMALL_TEXT_SIZE), as solid text draws them, made at build time by
// glyph_table_maker with our FreeType renderer from the font file
// (times.ttf): where they are built in, neither FreeType nor the font is
// needed at run time, and the pixels are the same.
#ifndef RASTER_PREBUILT_GLYPHS_H
#define RASTER_PREBUILT_GLYPHS_H

namespace prebuilt_glyphs {

struct Face {
    int point_size;
    int ascent;  // whole pixels above the baseline
    int height;  // rows of every rendered surface
    // The font file they were made from: its length, and the 64-bit FNV-1a
    // hash of its bytes (font_file_hash).
    unsigned long long font_bytes;
    unsigned long long font_hash;
};

// Adds `length` bytes to an FNV-1a hash; start from FNV_START.
constexpr unsigned long long FNV_START = 14695981039346656037ull;
inline unsigned long long fnv1a(unsigned long long hash, const unsigned char* bytes, unsigned long long length) {
    for (unsigned long long i = 0; i < length; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

// The glyph of one Latin-1 code, its box as freetype_text measures it and
// its ink: `rows` rows of `columns` pixels, each row (columns + 7) / 8 bytes
// of INK from `ink` on, the leftmost pixel in the highest bit.
struct Glyph {
    bool known;  // false: the face lacks the character, and this is its missing-glyph shape
    signed char min_x, max_x;
    signed char min_y, max_y;
    signed char advance;
    unsigned char rows, columns;
    unsigned ink;
};

// What the face's kerning adds between two codes; pairs that add nothing
// are left out, the others sorted by left, then right.
struct Kerning {
    unsigned char left, right;
    signed char delta;
};

// The glyphs at raster::FONT_SIZE.
extern const Face FACE;
extern const Glyph GLYPHS[256];  // by code; code 0 ends a text and has none
extern const unsigned char INK[];
extern const Kerning KERNING[];
extern const int KERNING_COUNT;

// The glyphs at each size, FONT_SIZE's first.
struct SizedGlyphs {
    const Face* face;
    const Glyph* glyphs;
    const unsigned char* ink;
    const Kerning* kerning;
    int kerning_count;
};
extern const SizedGlyphs SIZES[];
extern const int SIZE_COUNT;

}  // namespace prebuilt_glyphs

#endif
