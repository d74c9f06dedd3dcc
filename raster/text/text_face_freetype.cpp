// The text engine on our own FreeType renderer, for platforms without SDL_ttf.
#include "text_face.h"

#include "freetype_text.h"

namespace raster {

// Passes the work on to freetype_text and keeps a fixed table of faces, whose addresses serve as
// the handles; a slot is free while its open is false. Errors come from two places: busy_error,
// set here when the table is full, and freetype_text's own, which text_face_error gives while
// busy_error is empty.
struct TextFace {
    freetype_text::Font font;
    bool open;
};

namespace {
constexpr SDL_Color BLACK = {0, 0, 0, 0};
TextFace open_faces[TEXT_FACES_MOST];
const char* busy_error = "";
}  // namespace

bool text_face_reads_file() { return true; }

TextFace* open_text_face(const char* file, int point_size) {
    // Emptied first, or an older message about the full table would hide freetype_text's.
    busy_error = "";
    for (TextFace& f : open_faces) {
        if (f.open) continue;
        // A failed open leaves the slot free.
        f.open = freetype_text::open_font(f.font, file, point_size);
        return f.open ? &f : nullptr;
    }
    busy_error = "as many fonts as the engine keeps are open already";
    return nullptr;
}

SDL_Surface* render_text_solid(TextFace* face, const char* text) {
    busy_error = "";
    return freetype_text::render_solid(face->font, text, BLACK);
}

bool render_text_indices(TextFace*, const char*, TextIndices&) { return false; }

bool text_pen_positions(TextFace* face, const char* text, int* pen) {
    busy_error = "";
    return freetype_text::pen_positions(face->font, text, pen);
}

int text_ascent(TextFace* face) { return face->font.ascent; }

void close_text_face(TextFace* face) {
    if (face != nullptr && face->open) {
        freetype_text::close_font(face->font);
        face->open = false;
    }
}

const char* text_face_error() { return *busy_error != 0 ? busy_error : freetype_text::last_error(); }

}  // namespace raster
