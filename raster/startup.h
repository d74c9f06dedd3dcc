// Start-up of a windowed program where main is the process entry: SDL is
// shut down at exit, Ctrl-C and SIGTERM keep their usual meaning, and a
// missing display, window or font is reported rather than drawn through.
#ifndef RASTER_STARTUP_H
#define RASTER_STARTUP_H

#include "display.h"

namespace raster {

enum class FontNeed { required, optional };

// Opens the display (open_display). On failure it has written a message
// naming the program and the cause to stderr, and returns false: main then
// ends with a non-zero status. With FontNeed::optional a missing font is
// no failure.
// `size`: the Screen's, which off screen is all there is of the window.
bool start_windowed_program(const char* program, FontNeed font_need, WindowKind kind = WindowKind::fixed,
                            PageSize size = DEFAULT_PAGE);

}  // namespace raster

#endif
