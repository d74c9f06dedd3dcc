#include "drawn_area.h"

#include "pixels.h"

#include <algorithm>

namespace raster {

DrawnColumns drawn_bands[BAND_COUNT];

void mark_screen_drawn() {
    for (DrawnColumns& drawn : drawn_bands) drawn = DrawnColumns{0, SCREEN_WIDTH - 1};
}

// Ordinary stores, not SDL_FillRect: on 32-bit surfaces it writes with
// non-temporal stores, which would leave what is cleared out of the cache
// just before the next page is drawn on it, so that the first touch of every
// pixel waited for memory. The caller holds the Screen locked.
void clear_drawn_area() {
    for (int band = 0; band < BAND_COUNT; ++band) {
        DrawnColumns& drawn = drawn_bands[band];
        if (drawn.left > drawn.right) continue;
        const int last_row = std::min(band * BAND_ROWS + BAND_ROWS, SCREEN_HEIGHT);
        for (int y = band * BAND_ROWS; y < last_row; ++y) {
            std::uint32_t* row = pixel_address(0, y);
            std::fill(row + drawn.left, row + drawn.right + 1, palette.background);
        }
        drawn = DrawnColumns{SCREEN_WIDTH, -1};
    }
}

}  // namespace raster
