// Rendered texts kept for the run: each distinct text of a face is rendered
// once, turned into the Screen's pixel format and cut to its ink, and its
// ink copied from there on every later page. The pixels on the Screen are
// those of blitting the freshly rendered text.
//
// Bounded: a fixed table of entries; when it fills up, every kept surface is
// freed and it starts again. The programs draw a few dozen distinct texts.
#ifndef RASTER_TEXT_CACHE_H
#define RASTER_TEXT_CACHE_H

#include "text_face.h"

#include <SDL.h>

namespace raster {

// The box of the target a text may have changed, in target coordinates,
// before clipping; width 0 when nothing was drawn.
struct TextBox {
    int x, y, width, height;
};

// Draws `text` rendered with `face` onto `target` with its top-left corner at
// (x, y), clipped as SDL clips a blit. Draws nothing when the text cannot be rendered.
// `target` must not be locked.
TextBox draw_cached_text(TextFace* face, const char* text, SDL_Surface* target, int x, int y);

// Frees every kept surface; due before the face closes.
void clear_text_cache();

}  // namespace raster

#endif
