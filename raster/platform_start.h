// What the start of a windowed program does differently on each platform;
// one source per platform, chosen by the build.
#ifndef RASTER_PLATFORM_START_H
#define RASTER_PLATFORM_START_H

namespace raster {

// Before SDL starts: makes sure SDL is shut down (and the window closed)
// however the process ends normally.
void prepare_platform_start();

// With SDL's video started, before the window opens: where it goes.
void place_window();

// Right after SDL's video started.
void after_video_start();

// Brings a start-up failure to the user: `message` is one line naming the
// program and the cause, without a line end.
void report_start_failure(const char* message);

}  // namespace raster

#endif
