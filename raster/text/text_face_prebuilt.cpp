// The text engine on the glyphs made at build time (prebuilt_glyphs.h): the
// pixels of our FreeType renderer, without FreeType at run time. What it
// draws is fixed when the program is built; whether the font file must be
// there, and be the one the glyphs came from, is prebuilt_font_check.h's.
#include "text_face.h"

#include "fetched_glyphs.h"
#include "glyph_file.h"
#include "prebuilt_font_check.h"
#include "prebuilt_glyphs.h"
#include "solid_text_layout.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>

namespace raster {

// Lays out and stamps texts from glyph tables, those compiled in and those add_glyph_file brings
// for further sizes. open_text_face ties a free slot to the tables of one size, so a size must be
// added before a face opens at it. To render, a TableGlyphs over these tables goes to solid_text
// twice, to measure the text and then to stamp it. The faces share error_text and index_pixels, so
// a later call overwrites what an earlier one left there.
struct TextFace {
    bool open;
    const prebuilt_glyphs::SizedGlyphs* glyphs;
};

namespace {

constexpr SDL_Color BLACK = {0, 0, 0, 0};
TextFace open_faces[TEXT_FACES_MOST];
char error_text[160] = "";

// The sizes added from their files, by point size; a size is added once.
constexpr int ADDED_MOST = LARGEST_TEXT - SMALLEST_TEXT + 1;
prebuilt_glyphs::FileGlyphs added[ADDED_MOST];
bool added_size[ADDED_MOST];

const prebuilt_glyphs::SizedGlyphs* glyphs_of_size(int point_size) {
    for (int k = 0; k < prebuilt_glyphs::SIZE_COUNT; ++k) {
        if (prebuilt_glyphs::SIZES[k].face->point_size == point_size) return &prebuilt_glyphs::SIZES[k];
    }
    // The range is tested before the index is formed: 8 points is entry 0 and 96 is entry 88, and
    // a size outside would read beyond added_size.
    if (point_size < SMALLEST_TEXT || point_size > LARGEST_TEXT || !added_size[point_size - SMALLEST_TEXT]) return nullptr;
    return &added[point_size - SMALLEST_TEXT].sized;
}

using solid_text::SolidGlyphBox;

// The table as the layout's source of glyphs; a glyph's index is its code
// where the face has it, 0 where it has not.
struct TableGlyphs {
    const prebuilt_glyphs::SizedGlyphs& table;
    // stamp takes its ink from here and not from the box it is given, so the last load must have
    // been for that same glyph.
    const prebuilt_glyphs::Glyph* loaded = nullptr;

    bool load(unsigned char code, SolidGlyphBox& box) {
        loaded = &table.glyphs[code];
        // A glyph the face lacks keeps the box and ink of its entry; index 0 only takes it out of
        // kerning.
        box.index = loaded->known ? code : 0;
        box.min_x = loaded->min_x;
        box.max_x = loaded->max_x;
        box.min_y = loaded->min_y;
        box.max_y = loaded->max_y;
        box.advance = loaded->advance;
        return true;
    }
    int kerning(const SolidGlyphBox& left, const SolidGlyphBox& right) {
        if (left.index == 0 || right.index == 0) return 0;
        const prebuilt_glyphs::Kerning* end = table.kerning + table.kerning_count;
        const auto before = [](const prebuilt_glyphs::Kerning& k, unsigned pair) {
            return (unsigned(k.left) << 8 | k.right) < pair;
        };
        const unsigned pair = left.index << 8 | right.index;
        // The pairs must stand in ascending order of left, then right, for this search. Codes 65
        // and 86 make the key 65 * 256 + 86 = 16726; the search stops at the first pair not below
        // it, which may be another one, hence the test for equality.
        const prebuilt_glyphs::Kerning* found = std::lower_bound(table.kerning, end, pair, before);
        return found != end && (unsigned(found->left) << 8 | found->right) == pair ? found->delta : 0;
    }
    template <class Target>
    bool stamp(const SolidGlyphBox& box, int origin_x, Target* surface) {
        const unsigned char* ink = table.ink + loaded->ink;
        // Each row starts on a whole byte, leftmost pixel in the top bit. With 10 columns a row
        // takes 2 bytes, and column 9 of row 1 is bit 0x40 of byte 3.
        const int row_bytes = (loaded->columns + 7) / 8;
        // max_y counts up from the baseline and rows count down from the top: with an ascent of
        // 12, a glyph reaching 9 above the baseline starts at row 3.
        solid_text::stamp_ink(
            [&](int row, int column) { return (ink[row * row_bytes + column / 8] & (0x80 >> (column % 8))) != 0; },
            loaded->rows, loaded->columns, origin_x + box.min_x, table.face->ascent - box.max_y, surface);
        return true;
    }
};

// The one text render_text_indices holds, as solid_text stamps it.
struct IndexImage {
    // Named as the fields of SDL_Surface, so that the same stamp template writes to either.
    void* pixels;
    int w, h, pitch;
};
constexpr int INDEX_BYTES = 1 << 15;  // a line of some 80 characters; wider texts get a surface
Uint8 index_pixels[INDEX_BYTES];

// The text's width on the surface, or 0 (error_text says why).
int measured_width(TableGlyphs& glyphs, const unsigned char* codes) {
    solid_text::Extent extent{};
    solid_text::measure(glyphs, codes, extent);
    // The span need not start at 0: from -1 to 20 it is 21 pixels wide.
    const int width = extent.max_x - extent.min_x;
    if (width <= 0) {
        std::snprintf(error_text, sizeof error_text, "Text has zero width");
        return 0;
    }
    return width;
}

}  // namespace

TextFace* open_text_face(const char* file, int point_size) {
    error_text[0] = 0;
    const prebuilt_glyphs::SizedGlyphs* sized = glyphs_of_size(point_size);
    if (sized == nullptr) {
        std::snprintf(error_text, sizeof error_text, "the glyphs built into this program are not for %d points",
                      point_size);
        return nullptr;
    }
    TextFace* face = nullptr;
    for (TextFace& f : open_faces) {
        // The loop runs on, so the last free slot is taken.
        if (!f.open) face = &f;
    }
    if (face == nullptr) {
        std::snprintf(error_text, sizeof error_text, "as many fonts as the engine keeps are open already");
        return nullptr;
    }
    // Checked before the slot is marked open, so a refusal uses up no slot.
    if (!glyphs_match_font_file(file, error_text, sizeof error_text)) return nullptr;
    *face = TextFace{true, sized};
    return face;
}

SDL_Surface* render_text_solid(TextFace* face, const char* text) {
    error_text[0] = 0;
    const auto* codes = reinterpret_cast<const unsigned char*>(text);
    TableGlyphs glyphs{*face->glyphs};
    const int width = measured_width(glyphs, codes);
    if (width == 0) return nullptr;
    const int height = face->glyphs->face->height;
    SDL_Surface* surface = solid_text::new_solid_surface(width, height, BLACK);
    if (surface == nullptr) {
        std::snprintf(error_text, sizeof error_text, "no %d x %d text surface: %s", width, height, SDL_GetError());
        return nullptr;
    }
    solid_text::stamp_text(glyphs, codes, surface);
    return surface;
}

bool render_text_indices(TextFace* face, const char* text, TextIndices& out) {
    error_text[0] = 0;
    const auto* codes = reinterpret_cast<const unsigned char*>(text);
    TableGlyphs glyphs{*face->glyphs};
    const int width = measured_width(glyphs, codes);
    const int height = face->glyphs->face->height;
    // Dividing avoids a product that could overflow: at a height of 20 the widest text is 32768 /
    // 20 = 1638 pixels. One too wide returns false with error_text empty.
    if (width == 0 || width > INDEX_BYTES / height) return false;
    // The buffer still holds the previous text.
    std::memset(index_pixels, solid_text::TRANSPARENT, static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    IndexImage image{index_pixels, width, height, width};
    solid_text::stamp_text(glyphs, codes, &image);
    out = TextIndices{index_pixels, width, height, width};
    return true;
}

bool text_pen_positions(TextFace* face, const char* text, int* pen) {
    TableGlyphs glyphs{*face->glyphs};
    return solid_text::pen_positions(glyphs, reinterpret_cast<const unsigned char*>(text), pen);
}

int text_ascent(TextFace* face) { return face->glyphs->face->ascent; }

void close_text_face(TextFace* face) {
    // Only the slot is given back; added sizes stay for later faces.
    if (face != nullptr) face->open = false;
}

const char* text_face_error() { return error_text; }

bool has_glyph_size(int point_size) { return glyphs_of_size(point_size) != nullptr; }

bool add_glyph_file(const unsigned char* bytes, std::size_t length) {
    error_text[0] = 0;
    // Files are read into this one first and copied to a slot after every check, so a refused file
    // leaves the added sizes as they were.
    static prebuilt_glyphs::FileGlyphs read;
    if (!prebuilt_glyphs::read_glyph_file(bytes, length, read, error_text, sizeof error_text)) return false;
    const int size = read.face.point_size;
    if (read.face.font_hash != prebuilt_glyphs::FACE.font_hash || read.face.font_bytes != prebuilt_glyphs::FACE.font_bytes) {
        std::snprintf(error_text, sizeof error_text, "the glyphs of %d points were made from another font", size);
        return false;
    }
    if (size < SMALLEST_TEXT || size > LARGEST_TEXT) {
        std::snprintf(error_text, sizeof error_text, "glyphs of %d points, a size the kit never draws", size);
        return false;
    }
    // A size already present keeps its first tables, which open faces may be pointing at.
    if (glyphs_of_size(size) != nullptr) return true;
    prebuilt_glyphs::FileGlyphs& slot = added[size - SMALLEST_TEXT];
    slot = read;
    // Pointed at the slot's own copies, because the next call overwrites read.
    slot.sized.face = &slot.face;
    slot.sized.glyphs = slot.glyphs;
    added_size[size - SMALLEST_TEXT] = true;
    return true;
}

}  // namespace raster
