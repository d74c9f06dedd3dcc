/*
 * Opens a font with FreeType and draws Latin-1 text from it in one ink colour. FaceGlyphs lends
 * the face to the solid_text layout, which asks it for boxes, kerning and ink; render_solid first
 * measures the text, then makes a surface of that width and stamps the glyphs on it. All glyphs
 * pass through the face's single slot, so a glyph must be rendered before another is loaded.
 * Failures leave their text in one shared buffer that last_error returns.
 */
#include "freetype_text.h"

#include "solid_text_layout.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace freetype_text {

namespace {

constexpr int MAX_POINT_SIZE = 1000;
constexpr FT_Pos ONE_PIXEL = 64;  // FreeType's 26.6 fixed point
constexpr int GREY_HALF = 128;  // an embedded grey bitmap's pixel counts as ink from here

// Shared by all fonts: the next failure overwrites it and success does not clear it, so it means
// something only right after a call has failed.
char error_text[256] = "";

// The attribute has the compiler check the arguments against the format, as it does for printf.
void set_error(const char* format, ...) __attribute__((format(printf, 1, 2)));
void set_error(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(error_text, sizeof error_text, format, arguments);
    va_end(arguments);
}

// 26.6 to whole pixels; both exact for negative values too.
int floor_pixels(FT_Pos value) { return static_cast<int>((value & -ONE_PIXEL) / ONE_PIXEL); }
// Adding 63 before masking off the low six bits rounds up: 65 becomes 128, then 2; -70 becomes -7,
// then -64, then -1.
int ceil_pixels(FT_Pos value) { return static_cast<int>(((value + ONE_PIXEL - 1) & -ONE_PIXEL) / ONE_PIXEL); }

using solid_text::SolidGlyphBox;

// Loads the glyph of Latin-1 `code` into the face's slot and measures it.
bool load_glyph(const Font& font, unsigned char code, SolidGlyphBox& box) {
    // A character the font lacks gets index 0, which still loads, as the font's missing-glyph
    // shape; kerning leaves index 0 out.
    box.index = FT_Get_Char_Index(font.face, code);
    const FT_Error error = FT_Load_Glyph(font.face, box.index, FT_LOAD_DEFAULT);
    if (error != 0) {
        set_error("FreeType cannot load the glyph of character %u (error %d)", unsigned(code), error);
        return false;
    }
    const FT_Glyph_Metrics& metrics = font.face->glyph->metrics;
    // Position and extent are rounded separately, and the far edge is the sum of the rounded
    // parts: a bearing of -10 and a width of 100 (in 64ths) give min_x -1 and max_x -1 + 2 = 1.
    box.min_x = floor_pixels(metrics.horiBearingX);
    box.max_x = box.min_x + ceil_pixels(metrics.width);
    box.max_y = floor_pixels(metrics.horiBearingY);
    box.min_y = box.max_y - ceil_pixels(metrics.height);
    box.advance = ceil_pixels(metrics.horiAdvance);
    return true;
}

// Renders the glyph now in the slot.
bool render_glyph(const Font& font, const SolidGlyphBox& box, RenderedGlyph& glyph) {
    FT_GlyphSlot slot = font.face->glyph;
    const FT_Error error = FT_Render_Glyph(slot, FT_RENDER_MODE_MONO);
    if (error != 0) {
        set_error("FreeType cannot render glyph %u (error %d)", box.index, error);
        return false;
    }
    const FT_Bitmap& bitmap = slot->bitmap;
    // FreeType leaves a glyph that was loaded as an embedded bitmap as it is, so a grey one can
    // arrive here despite the monochrome mode; pixel_set reads both formats.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) {
        set_error("glyph %u has a bitmap format that solid text cannot use (%d)", box.index, int(bitmap.pixel_mode));
        return false;
    }
    glyph.box = box;
    glyph.bitmap = &bitmap;
    glyph.rows = static_cast<int>(bitmap.rows);
    // A bitmap wider than the box loses its extra right-hand columns, which keeps the ink within
    // the width that was measured.
    glyph.columns = std::min(static_cast<int>(bitmap.width), box.max_x - box.min_x);
    return true;
}

// The face itself as the layout's source of glyphs.
struct FaceGlyphs {
    const Font& font;

    bool load(unsigned char code, SolidGlyphBox& box) { return load_glyph(font, code, box); }
    int kerning(const SolidGlyphBox& left, const SolidGlyphBox& right) {
        // The qualified name is needed: inside this struct a plain kerning would find the member
        // itself, not the function of the namespace.
        return freetype_text::kerning(font, left, right);
    }
    // The glyph's rows fall at ascent minus its top above the baseline.
    bool stamp(const SolidGlyphBox& box, int origin_x, SDL_Surface* surface) {
        RenderedGlyph glyph{};
        // Renders whatever the slot holds, so the last glyph loaded on this face must be the one
        // that box describes.
        if (!render_glyph(font, box, glyph)) return false;
        solid_text::stamp_ink([&](int row, int column) { return pixel_set(*glyph.bitmap, row, column); }, glyph.rows,
                              glyph.columns, origin_x + box.min_x, font.ascent - box.max_y, surface);
        return true;
    }
};

SDL_Surface* new_text_surface(int width, int height, SDL_Color colour) {
    SDL_Surface* surface = solid_text::new_solid_surface(width, height, colour);
    if (surface == nullptr) set_error("no %d x %d text surface: %s", width, height, SDL_GetError());
    return surface;
}

}  // namespace

bool open_font(Font& font, const char* file, int point_size) {
    // Overwrites the old handles without freeing them, so a font that is still open must go
    // through close_font first.
    font = Font{};
    if (point_size < 1 || point_size > MAX_POINT_SIZE) {
        set_error("point size %d is outside 1 .. %d", point_size, MAX_POINT_SIZE);
        return false;
    }
    FT_Error error = FT_Init_FreeType(&font.library);
    if (error != 0) {
        set_error("FreeType does not start (error %d)", error);
        font.library = nullptr;
        return false;
    }
    error = FT_New_Face(font.library, file, 0, &font.face);
    if (error != 0) {
        // Nulled so that close_font frees the library alone and does not touch a face that was
        // never opened.
        font.face = nullptr;
        close_font(font);
        if (error == FT_Err_Cannot_Open_Resource) {
            set_error("cannot open %s", file);
        } else if (error == FT_Err_Unknown_File_Format) {
            set_error("%s is not a font file that FreeType reads", file);
        } else {
            set_error("FreeType cannot read %s (error %d)", file, error);
        }
        return false;
    }
    if (!FT_IS_SCALABLE(font.face)) {
        close_font(font);
        set_error("%s holds no scalable font", file);
        return false;
    }
    // Any Unicode map: Latin-1 codes are the first 256 code points.
    FT_Select_Charmap(font.face, FT_ENCODING_UNICODE);
    // Zero width means the same as the height, and zero resolutions mean 72 dpi, where a point is
    // a pixel: 12 points are passed as 768 and give 12 pixels to the em.
    error = FT_Set_Char_Size(font.face, 0, point_size * ONE_PIXEL, 0, 0);
    if (error != 0) {
        close_font(font);
        set_error("FreeType cannot size %s at %d points (error %d)", file, point_size, error);
        return false;
    }
    const FT_Fixed scale = font.face->size->metrics.y_scale;
    font.ascent = ceil_pixels(FT_MulFix(font.face->ascender, scale));
    // The descender is negative, so rounding up moves it towards the baseline: an ascent of 14.2
    // pixels and a descent of -4.3 become 15 and -4, and the height 15 + 4 + 1 = 20.
    const int descent = ceil_pixels(FT_MulFix(font.face->descender, scale));  // 0 or below
    font.height = font.ascent - descent + 1;
    font.kerning = FT_HAS_KERNING(font.face);
    return true;
}

SDL_Surface* render_solid(const Font& font, const char* text, SDL_Color colour) {
    // Read as unsigned, or codes from 128 up would turn negative where char is signed.
    const auto* codes = reinterpret_cast<const unsigned char*>(text);
    FaceGlyphs glyphs{font};
    solid_text::Extent extent{};
    if (!solid_text::measure(glyphs, codes, extent)) return nullptr;
    const int width = extent.max_x - extent.min_x;
    if (width <= 0) {
        set_error("Text has zero width");
        return nullptr;
    }
    SDL_Surface* surface = new_text_surface(width, font.height, colour);
    if (surface == nullptr) return nullptr;
    if (!solid_text::stamp_text(glyphs, codes, surface)) {
        // A glyph failed part way, so the half-drawn surface is dropped here; on success the
        // caller owns it.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

bool pen_positions(const Font& font, const char* text, int* pen) {
    FaceGlyphs glyphs{font};
    return solid_text::pen_positions(glyphs, reinterpret_cast<const unsigned char*>(text), pen);
}

bool pixel_set(const FT_Bitmap& bitmap, int row, int column) {
    const unsigned char* line = bitmap.buffer + row * bitmap.pitch;
    // Eight pixels to a byte, the leftmost in the highest bit: column 10 is byte 1 under mask
    // 0x20. Row and column are not checked against the bitmap.
    if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) return (line[column / 8] & (0x80 >> (column % 8))) != 0;
    return line[column] >= GREY_HALF;
}

// A pair without kerning, with an unmapped glyph or with a failed lookup counts as 0, so kerning
// never makes a layout fail.
int kerning(const Font& font, const solid_text::SolidGlyphBox& left, const solid_text::SolidGlyphBox& right) {
    if (!font.kerning || left.index == 0 || right.index == 0) return 0;
    FT_Vector delta{};
    if (FT_Get_Kerning(font.face, left.index, right.index, FT_KERNING_DEFAULT, &delta) != 0) return 0;
    return floor_pixels(delta.x);
}

// Renders only if the load succeeded; on failure `glyph` is left untouched.
bool load_rendered_glyph(const Font& font, unsigned char code, RenderedGlyph& glyph) {
    SolidGlyphBox box{};
    return load_glyph(font, code, box) && render_glyph(font, box, glyph);
}

void close_font(Font& font) {
    // The face goes before the library that owns it, since FT_Done_FreeType destroys any faces
    // still open. Zeroing the font afterwards makes a second call do nothing.
    if (font.face != nullptr) FT_Done_Face(font.face);
    if (font.library != nullptr) FT_Done_FreeType(font.library);
    font = Font{};
}

const char* last_error() { return error_text; }

}  // namespace freetype_text
