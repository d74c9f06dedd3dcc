// The glyphs built into the program are the font: no file is read.
#include "prebuilt_font_check.h"
#include "text_face.h"

namespace raster {

bool text_face_reads_file() { return false; }

bool glyphs_match_font_file(const char*, char*, std::size_t) { return true; }

}  // namespace raster
