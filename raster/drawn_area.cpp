#include "drawn_area.h"

#include "pixels.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace raster {

DrawnColumns drawn_bands[BAND_COUNT];

void mark_screen_drawn() {
    for (DrawnColumns& drawn : drawn_bands) drawn = DrawnColumns{0, screen->w - 1};
}

namespace {

using Lanes = std::uint32_t __attribute__((vector_size(16)));
constexpr int LANES = 4;
constexpr int STEP = 4 * LANES;

// Four stores of four pixels a step: the compiler's loop for std::fill, one
// store a step, took about half as long again, held back by its branch per
// store.
void whiten(std::uint32_t* from, const std::uint32_t* to, const Lanes& four, std::uint32_t background) {
    for (; to - from >= STEP; from += STEP)
        for (int q = 0; q < STEP; q += LANES) std::memcpy(from + q, &four, sizeof four);
    for (; to - from >= LANES; from += LANES) std::memcpy(from, &four, sizeof four);
    for (; from < to; ++from) *from = background;
}

}  // namespace

// Ordinary stores, not SDL_FillRect: on 32-bit surfaces it writes with
// non-temporal stores, which would leave what is cleared out of the cache
// just before the next page is drawn on it, so that the first touch of every
// pixel waited for memory. The caller holds the Screen locked.
void clear_drawn_area() {
    const std::uint32_t background = palette.background;
    const Lanes four = {background, background, background, background};
    const int bands = (screen->h + BAND_ROWS - 1) / BAND_ROWS;
    for (int band = 0; band < bands; ++band) {
        DrawnColumns& drawn = drawn_bands[band];
        if (drawn.left > drawn.right) continue;
        const int last_row = std::min(band * BAND_ROWS + BAND_ROWS, screen->h);
        for (int y = band * BAND_ROWS; y < last_row; ++y) {
            std::uint32_t* row = pixel_address(0, y);
            whiten(row + drawn.left, row + drawn.right + 1, four, background);
        }
        drawn = DrawnColumns{screen->w, -1};
    }
}

}  // namespace raster
