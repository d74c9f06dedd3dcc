// The text engine on SDL_ttf.
#include "text_face.h"

#include <SDL_ttf.h>

namespace raster {

struct TextFace {
    TTF_Font* font;
};

namespace {
constexpr SDL_Color BLACK = {0, 0, 0, 0};
TextFace the_face{};  // the programs open one face for the whole run
bool engine_started = false;
}  // namespace

bool text_face_reads_file() { return true; }

TextFace* open_text_face(const char* file, int point_size) {
    if (!engine_started) {
        if (TTF_Init() != 0) return nullptr;
        engine_started = true;
    }
    if (the_face.font != nullptr) return nullptr;
    the_face.font = TTF_OpenFont(file, point_size);
    return the_face.font != nullptr ? &the_face : nullptr;
}

SDL_Surface* render_text_solid(TextFace* face, const char* text) {
    return TTF_RenderText_Solid(face->font, text, BLACK);
}

bool render_text_indices(TextFace*, const char*, TextIndices&) { return false; }

int text_ascent(TextFace* face) { return TTF_FontAscent(face->font); }

void close_text_face(TextFace* face) {
    if (face != nullptr && face->font != nullptr) {
        TTF_CloseFont(face->font);
        face->font = nullptr;
    }
    if (engine_started) {
        TTF_Quit();
        engine_started = false;
    }
}

const char* text_face_error() { return TTF_GetError(); }

}  // namespace raster
