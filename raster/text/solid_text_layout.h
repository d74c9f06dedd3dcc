// How SDL_ttf 2.0 lays out and places its solid text, for a source of glyphs
// that knows each glyph's box, its kerning and its ink: FreeType itself
// (freetype_text.cpp), or the glyphs it made once at build time
// (text_face_prebuilt.cpp). The rules are listed in freetype_text.h.
//
// A source provides
//   bool load(unsigned char code, SolidGlyphBox& box);   the glyph of `code`, measured
//   int kerning(const SolidGlyphBox& left, const SolidGlyphBox& right);
//   bool stamp(const SolidGlyphBox& box, int origin_x, Target* surface);
// where stamp ORs the ink of the glyph last loaded into the 8-bit surface,
// its origin at column origin_x, and leaves the reason for a failure to the
// source's own error text. A Target is an SDL_Surface or anything else with
// its pixels, w, h and pitch: one byte a pixel, rows pitch bytes apart.
#ifndef RASTER_SOLID_TEXT_LAYOUT_H
#define RASTER_SOLID_TEXT_LAYOUT_H

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace solid_text {

// A glyph's box in whole pixels, relative to its origin on the baseline
// (x to the right, y upwards).
struct SolidGlyphBox {
    unsigned index;  // 0 for a character the face lacks: its missing-glyph shape is drawn
    int min_x, max_x;
    int min_y, max_y;
    int advance;
};

struct Extent {
    int min_x;  // 0 or less
    int max_x;
};

constexpr Uint8 TRANSPARENT = 0;
constexpr Uint8 INK = 1;

// ORs a glyph's ink into the 8-bit `surface`: `rows` x `columns` pixels,
// ink(row, column) true where there is ink, the first at (left, top); what
// falls outside the surface is dropped.
template <class Ink, class Target>
void stamp_ink(const Ink& ink, int rows, int columns, int left, int top, Target* surface) {
    auto* pixels = static_cast<Uint8*>(surface->pixels);
    for (int row = 0; row < rows; ++row) {
        const int y = top + row;
        if (y < 0 || y >= surface->h) continue;
        Uint8* line = pixels + y * surface->pitch;
        for (int column = 0; column < columns; ++column) {
            const int x = left + column;
            if (x < 0 || x >= surface->w) continue;
            if (ink(row, column)) line[x] = INK;
        }
    }
}

// A new 8-bit surface, all transparent: pixel value 0 is the colour key
// (palette entry the inverse of `colour`), value 1 is ink (`colour`). Null
// when SDL has none to give.
inline SDL_Surface* new_solid_surface(int width, int height, SDL_Color colour) {
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 8, 0, 0, 0, 0);
    if (surface == nullptr) return nullptr;
    SDL_Color entries[2] = {colour, colour};
    entries[TRANSPARENT].r = static_cast<Uint8>(255 - colour.r);
    entries[TRANSPARENT].g = static_cast<Uint8>(255 - colour.g);
    entries[TRANSPARENT].b = static_cast<Uint8>(255 - colour.b);
    SDL_SetColors(surface, entries, 0, 2);
    SDL_SetColorKey(surface, SDL_SRCCOLORKEY, TRANSPARENT);
    std::memset(surface->pixels, TRANSPARENT, static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(height));
    return surface;
}

template <class Source>
bool measure(Source& source, const unsigned char* text, Extent& extent) {
    extent = {0, 0};
    int x = 0;
    SolidGlyphBox previous{};
    for (const unsigned char* c = text; *c != 0; ++c) {
        SolidGlyphBox box{};
        if (!source.load(*c, box)) return false;
        x += source.kerning(previous, box);
        extent.min_x = std::min(extent.min_x, x + box.min_x);
        extent.max_x = std::max(extent.max_x, x + std::max(box.advance, box.max_x));
        x += box.advance;
        previous = box;
    }
    return true;
}

// The pen's walk along a text, as SDL_ttf places its solid glyphs: each
// glyph kerned against the one before, the first moved right by the ink
// that would stand left of the origin. visit(box, x, i) gets the glyph of
// text[i] with its pen x and returns false to stop the walk; the walk
// returns false when a glyph cannot be loaded or a visit stopped it, and
// leaves in `end` where the pen ends after the last glyph.
template <class Source, class Visit>
bool walk_pen(Source& source, const unsigned char* text, Visit&& visit, int& end) {
    int x = 0;
    SolidGlyphBox previous{};
    const unsigned char* c = text;
    for (; *c != 0; ++c) {
        SolidGlyphBox box{};
        if (!source.load(*c, box)) return false;
        x += source.kerning(previous, box);
        if (c == text && box.min_x < 0) x -= box.min_x;
        if (!visit(box, x, static_cast<int>(c - text))) return false;
        x += box.advance;
        previous = box;
    }
    end = x;
    return true;
}

// Where stamp_text puts the pen on the surface: pen[i] the origin of the
// glyph of text[i], pen[length] where the pen ends after the last one. `pen`
// holds the text's length + 1 entries. A vector format that sets each glyph
// at its pen puts it where the surface has it, whatever its own advances.
template <class Source>
bool pen_positions(Source& source, const unsigned char* text, int* pen) {
    int end = 0;
    const bool walked = walk_pen(
        source, text,
        [pen](const SolidGlyphBox&, int x, int i) {
            pen[i] = x;
            return true;
        },
        end);
    if (!walked) return false;
    pen[std::strlen(reinterpret_cast<const char*>(text))] = end;
    return true;
}

template <class Source, class Target>
bool stamp_text(Source& source, const unsigned char* text, Target* surface) {
    int end = 0;
    return walk_pen(
        source, text, [&source, surface](const SolidGlyphBox& box, int x, int) { return source.stamp(box, x, surface); },
        end);
}

}  // namespace solid_text

#endif
