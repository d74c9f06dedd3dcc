// The engine on prebuilt glyphs at the sizes beyond those built in: each
// size's glyph file (glyph_file.h), added once its bytes are at hand (the
// browser fetches them when a page first draws at that size). A size
// added is opened as a built-in one is.
#ifndef RASTER_FETCHED_GLYPHS_H
#define RASTER_FETCHED_GLYPHS_H

#include <cstddef>

namespace raster {

// Whether the engine has the glyphs of `point_size`, built in or added.
bool has_glyph_size(int point_size);

// Adds the size in the glyph file of `length` bytes, which the caller keeps
// for as long as the program runs. False, with text_face_error() saying
// why, when they are no glyph file, of another font than the glyphs built
// in, or of a size outside SMALLEST_TEXT to LARGEST_TEXT.
bool add_glyph_file(const unsigned char* bytes, std::size_t length);

}  // namespace raster

#endif
