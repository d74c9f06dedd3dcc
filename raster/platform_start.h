// What the start of a windowed program does differently on each platform;
// one source per platform, chosen by the build.
#ifndef RASTER_PLATFORM_START_H
#define RASTER_PLATFORM_START_H

#include <cstddef>

namespace raster {

// Before SDL starts: makes sure SDL is shut down (and the window closed)
// however the process ends normally.
void prepare_platform_start();

// With SDL's video started, before the window opens: where it goes.
void place_window();

// Whether the program's own window can change its size: a desktop's can; a
// page's canvas in the browser keeps its size, and the page around it
// offers the browser's full screen itself.
bool window_resizes();

// Right after SDL's video started.
void after_video_start();

// Brings a start-up failure to the user: `message` is one line naming the
// program and the cause, without a line end, in UTF-8.
void report_start_failure(const char* message);

// The working directory in UTF-8 (whatever its name), or "?" when it cannot
// be told.
void working_directory(char* buffer, std::size_t size);

}  // namespace raster

#endif
