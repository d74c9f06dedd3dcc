// The text engine on SDL_ttf.
#include "text_face.h"

#include "solid_text_layout.h"

#include <SDL_ttf.h>

namespace raster {

struct TextFace {
    TTF_Font* font;
};

namespace {
constexpr SDL_Color BLACK = {0, 0, 0, 0};
TextFace open_faces[TEXT_FACES_MOST];  // font null: free
bool engine_started = false;

bool any_face_open() {
    for (const TextFace& f : open_faces) {
        if (f.font != nullptr) return true;
    }
    return false;
}

// SDL_ttf's own metrics of each glyph, as its solid text lays them out: the
// box and advance it caches, and the face's kerning between two glyphs the
// face has (TTF_GlyphIsProvided gives the glyph's index, 0 for none).
struct FontGlyphs {
    TTF_Font* font;

    bool load(unsigned char code, solid_text::SolidGlyphBox& box) {
        box.index = static_cast<unsigned>(TTF_GlyphIsProvided(font, code));
        return TTF_GlyphMetrics(font, code, &box.min_x, &box.max_x, &box.min_y, &box.max_y, &box.advance) == 0;
    }
    int kerning(const solid_text::SolidGlyphBox& left, const solid_text::SolidGlyphBox& right) {
        if (TTF_GetFontKerning(font) == 0 || left.index == 0 || right.index == 0) return 0;
        return TTF_GetFontKerningSize(font, static_cast<int>(left.index), static_cast<int>(right.index));
    }
};
}  // namespace

bool text_face_reads_file() { return true; }

TextFace* open_text_face(const char* file, int point_size) {
    if (!engine_started) {
        if (TTF_Init() != 0) return nullptr;
        engine_started = true;
    }
    for (TextFace& f : open_faces) {
        if (f.font != nullptr) continue;
        f.font = TTF_OpenFont(file, point_size);
        return f.font != nullptr ? &f : nullptr;
    }
    TTF_SetError("%d fonts are open already", TEXT_FACES_MOST);
    return nullptr;
}

SDL_Surface* render_text_solid(TextFace* face, const char* text) {
    return TTF_RenderText_Solid(face->font, text, BLACK);
}

bool render_text_indices(TextFace*, const char*, TextIndices&) { return false; }

bool text_pen_positions(TextFace* face, const char* text, int* pen) {
    FontGlyphs glyphs{face->font};
    return solid_text::pen_positions(glyphs, reinterpret_cast<const unsigned char*>(text), pen);
}

int text_ascent(TextFace* face) { return TTF_FontAscent(face->font); }

void close_text_face(TextFace* face) {
    if (face != nullptr && face->font != nullptr) {
        TTF_CloseFont(face->font);
        face->font = nullptr;
    }
    if (engine_started && !any_face_open()) {
        TTF_Quit();
        engine_started = false;
    }
}

const char* text_face_error() { return TTF_GetError(); }

}  // namespace raster
