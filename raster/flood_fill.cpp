#include "flood_fill.h"

#include "pixels.h"

#include <cstdint>

// A span fill. Each start paints the run through its seed on the seed's row,
// then seeds every column from the left scan's last position up to, but not
// including, the right scan's last position, on the row above (down to row
// 1) and the row below (down to row 599). The left scan stops before column 0
// and the right scan after column 799.
//
// The painted pixels do not depend on the order in which seeds are tried: a
// run is bounded by border pixels alone, which the fill never changes. So the
// seeds wait on an explicit stack of row ranges instead of nesting one call
// per row; only a range pushed onto a full stack is handled at once.
namespace raster {

namespace {

struct SeedRange {
    std::int16_t y;
    std::int16_t from_x;
    std::int16_t to_x;
};

constexpr int STACK_CAPACITY = 1 << 14;
SeedRange pending[STACK_CAPACITY];
int pending_count = 0;

void try_seeds(int y, int from_x, int to_x, std::uint32_t fill, std::uint32_t border);

void seed_range(int y, int from_x, int to_x, std::uint32_t fill, std::uint32_t border) {
    if (pending_count == STACK_CAPACITY) {
        try_seeds(y, from_x, to_x, fill, border);
        return;
    }
    pending[pending_count++] = {static_cast<std::int16_t>(y), static_cast<std::int16_t>(from_x),
                                static_cast<std::int16_t>(to_x)};
}

// Paints the run through (x, y), which is on the Screen and neither border
// nor fill, and queues the seeds of the rows above and below.
void fill_run(int x, int y, std::uint32_t fill, std::uint32_t border) {
    put_pixel(x, y, fill);
    int i = x - 1;
    for (; i > 0; --i) {
        if (get_pixel(i, y) == border) break;
        put_pixel(i, y, fill);
    }
    int j = x + 1;
    for (; j < SCREEN_WIDTH; ++j) {
        if (get_pixel(j, y) == border) break;
        put_pixel(j, y, fill);
    }
    // A run that started in column 0 leaves i at -1; such a seed is off the
    // Screen and counts as border (try_seeds skips it).
    if (y > 1) seed_range(y - 1, i, j - 1, fill, border);
    if (y < SCREEN_HEIGHT - 1) seed_range(y + 1, i, j - 1, fill, border);
}

void try_seeds(int y, int from_x, int to_x, std::uint32_t fill, std::uint32_t border) {
    for (int k = from_x; k <= to_x; ++k) {
        if (!on_screen(k, y)) continue;
        const std::uint32_t here = get_pixel(k, y);
        if (here == border || here == fill) continue;
        fill_run(k, y, fill, border);
    }
}

}  // namespace

void flood_fill(int x, int y, std::uint32_t fill, std::uint32_t border) {
    // A fill in the border colour would merge the region into its border.
    if (fill == border || !on_screen(x, y)) return;
    ScreenLock lock;
    const int base = pending_count;
    try_seeds(y, x, x, fill, border);
    while (pending_count > base) {
        const SeedRange range = pending[--pending_count];
        try_seeds(range.y, range.from_x, range.to_x, fill, border);
    }
}

}  // namespace raster
