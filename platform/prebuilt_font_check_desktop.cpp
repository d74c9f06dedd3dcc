// The font file must be there and be, byte for byte, the one the glyphs
// built into the program were made from. Damaged, cut short or replaced by
// another font, it is refused as the other engines refuse a font they cannot
// use.
#include "prebuilt_font_check.h"
#include "prebuilt_glyphs.h"
#include "text_face.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace raster {

bool text_face_reads_file() { return true; }

bool glyphs_match_font_file(const char* file, char* error, std::size_t error_size) {
    FILE* font = std::fopen(file, "rb");
    if (font == nullptr) {
        std::snprintf(error, error_size, "cannot open %s: %s", file, std::strerror(errno));
        return false;
    }
    unsigned long long length = 0;
    unsigned long long hash = prebuilt_glyphs::FNV_START;
    unsigned char buffer[16384];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, font)) > 0 && length <= prebuilt_glyphs::FACE.font_bytes) {
        hash = prebuilt_glyphs::fnv1a(hash, buffer, got);
        length += got;
    }
    const bool failed = std::ferror(font) != 0;
    std::fclose(font);
    if (failed) {
        std::snprintf(error, error_size, "cannot read %s", file);
        return false;
    }
    if (length != prebuilt_glyphs::FACE.font_bytes || hash != prebuilt_glyphs::FACE.font_hash) {
        std::snprintf(error, error_size,
                      "it is not the font these programs were built with (a damaged or replaced file?)");
        return false;
    }
    return true;
}

}  // namespace raster
