// Whether the glyphs built into a program stand for the font file beside it.
// In the browser there is no file to give and none is read
// (platform/prebuilt_font_check_web.cpp); elsewhere the programs go on
// asking for times.ttf as they do with the other engines, and refuse a file
// that is not the one the glyphs were made from
// (platform/prebuilt_font_check_desktop.cpp), since they would draw other
// glyphs than it holds.
#ifndef RASTER_PREBUILT_FONT_CHECK_H
#define RASTER_PREBUILT_FONT_CHECK_H

#include <cstddef>

namespace raster {

// True when the glyphs may be drawn for `file`; else false with the reason in
// `error`.
bool glyphs_match_font_file(const char* file, char* error, std::size_t error_size);

}  // namespace raster

#endif
