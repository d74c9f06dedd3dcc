// The text engine on the glyphs made at build time (prebuilt_glyphs.h): the
// pixels of our FreeType renderer, with neither FreeType nor a font file at
// run time. What it draws is fixed when the program is built.
#include "text_face.h"

#include "prebuilt_glyphs.h"
#include "solid_text_layout.h"

#include <algorithm>
#include <cstdio>

namespace raster {

struct TextFace {
    bool open;
};

namespace {

constexpr SDL_Color BLACK = {0, 0, 0, 0};
TextFace the_face{};  // the programs open one face for the whole run
char error_text[160] = "";

using solid_text::SolidGlyphBox;

// The table as the layout's source of glyphs; a glyph's index is its code
// where the face has it, 0 where it has not.
struct TableGlyphs {
    const prebuilt_glyphs::Glyph* loaded = nullptr;

    bool load(unsigned char code, SolidGlyphBox& box) {
        loaded = &prebuilt_glyphs::GLYPHS[code];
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
        const prebuilt_glyphs::Kerning* end = prebuilt_glyphs::KERNING + prebuilt_glyphs::KERNING_COUNT;
        const auto before = [](const prebuilt_glyphs::Kerning& k, unsigned pair) {
            return (unsigned(k.left) << 8 | k.right) < pair;
        };
        const unsigned pair = left.index << 8 | right.index;
        const prebuilt_glyphs::Kerning* found = std::lower_bound(prebuilt_glyphs::KERNING, end, pair, before);
        return found != end && (unsigned(found->left) << 8 | found->right) == pair ? found->delta : 0;
    }
    bool stamp(const SolidGlyphBox& box, int origin_x, SDL_Surface* surface) {
        const unsigned char* ink = prebuilt_glyphs::INK + loaded->ink;
        const int row_bytes = (loaded->columns + 7) / 8;
        solid_text::stamp_ink(
            [&](int row, int column) { return (ink[row * row_bytes + column / 8] & (0x80 >> (column % 8))) != 0; },
            loaded->rows, loaded->columns, origin_x + box.min_x, prebuilt_glyphs::FACE.ascent - box.max_y, surface);
        return true;
    }
};

}  // namespace

bool text_face_reads_file() { return false; }

TextFace* open_text_face(const char*, int point_size) {
    error_text[0] = 0;
    if (the_face.open) {
        std::snprintf(error_text, sizeof error_text, "a font is already open");
        return nullptr;
    }
    if (point_size != prebuilt_glyphs::FACE.point_size) {
        std::snprintf(error_text, sizeof error_text, "the glyphs built into this program are for %d points, not %d",
                      prebuilt_glyphs::FACE.point_size, point_size);
        return nullptr;
    }
    the_face.open = true;
    return &the_face;
}

SDL_Surface* render_text_solid(TextFace*, const char* text) {
    error_text[0] = 0;
    const auto* codes = reinterpret_cast<const unsigned char*>(text);
    TableGlyphs glyphs;
    solid_text::Extent extent{};
    solid_text::measure(glyphs, codes, extent);
    const int width = extent.max_x - extent.min_x;
    if (width <= 0) {
        std::snprintf(error_text, sizeof error_text, "Text has zero width");
        return nullptr;
    }
    SDL_Surface* surface = solid_text::new_solid_surface(width, prebuilt_glyphs::FACE.height, BLACK);
    if (surface == nullptr) {
        std::snprintf(error_text, sizeof error_text, "no %d x %d text surface: %s", width,
                      prebuilt_glyphs::FACE.height, SDL_GetError());
        return nullptr;
    }
    solid_text::stamp_text(glyphs, codes, surface);
    return surface;
}

void close_text_face(TextFace* face) {
    if (face != nullptr) face->open = false;
}

const char* text_face_error() { return error_text; }

}  // namespace raster
