// Direct pixel access. No clipping, no locking: callers keep 0 <= x < screen->w and
// 0 <= y < screen->h and hold the Screen locked where SDL requires it (ScreenLock).
#ifndef RASTER_PIXELS_H
#define RASTER_PIXELS_H

#include "display.h"
#include "drawn_area.h"

#include <cstddef>
#include <cstdint>

namespace raster {

// Pixel (x, y) is the 32-bit word at y * pitch + 4 * x; rows may be padded,
// so pitch, not the width, gives the row length.
inline std::uint32_t* pixel_address(int x, int y) {
    auto* row = static_cast<std::uint8_t*>(screen->pixels) + static_cast<std::ptrdiff_t>(y) * screen->pitch;
    return reinterpret_cast<std::uint32_t*>(row) + x;
}

// Stores without marking the pixel drawn: for the kit's rasterisers, which
// mark the box of a whole figure at once (drawn_area.h).
inline void store_pixel(int x, int y, std::uint32_t colour) { *pixel_address(x, y) = colour; }

inline void put_pixel(int x, int y, std::uint32_t colour) {
    store_pixel(x, y, colour);
    mark_run_drawn(x, x, y);
}
inline std::uint32_t get_pixel(int x, int y) { return *pixel_address(x, y); }

inline bool on_screen(int x, int y) { return x >= 0 && x < screen->w && y >= 0 && y < screen->h; }

// The rasterisers' plot rule: a position off the Screen is skipped. The
// caller has marked the figure's box drawn.
inline void plot_clipped(int x, int y, std::uint32_t colour) {
    if (on_screen(x, y)) store_pixel(x, y, colour);
}

// Holds the Screen locked, if SDL says it must be, for one drawing
// operation. Blits, fills and flips must happen outside any lock: this SDL
// silently drops them on a locked surface.
class ScreenLock {
public:
    ScreenLock() : locked_(SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) == 0) {}
    ~ScreenLock() {
        if (locked_) SDL_UnlockSurface(screen);
    }
    ScreenLock(const ScreenLock&) = delete;
    ScreenLock& operator=(const ScreenLock&) = delete;

private:
    bool locked_;
};

}  // namespace raster

#endif
