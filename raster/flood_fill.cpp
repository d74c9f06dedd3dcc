#include "flood_fill.h"

#include "pixels.h"

#include <cstdint>
#include <initializer_list>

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
//
// A seed that lands on a pixel of the fill colour does nothing, so two kinds
// of seeds are skipped unread, with the same result: those a run sends back
// into the row it was seeded from, over the run that seeded it, and those
// of a range that fall inside a run just painted on the same row.
namespace raster {

namespace {

// Columns [from_x, to_x] of row y to try as seeds. They come from a run on
// row origin_y whose painted columns are [painted_from, painted_to].
struct SeedRange {
    std::int16_t y;
    std::int16_t from_x;
    std::int16_t to_x;
    std::int16_t origin_y;
    std::int16_t painted_from;
    std::int16_t painted_to;
};

constexpr int STACK_CAPACITY = 1 << 14;
SeedRange pending[STACK_CAPACITY];
int pending_count = 0;

void try_seeds(const SeedRange& range, std::uint32_t fill, std::uint32_t border);

void seed_range(const SeedRange& range, std::uint32_t fill, std::uint32_t border) {
    if (range.from_x > range.to_x) return;
    if (pending_count == STACK_CAPACITY) {
        try_seeds(range, fill, border);
        return;
    }
    pending[pending_count++] = range;
}

// Seeds row `y` over [from_x, to_x] on behalf of a run on row `run_y`,
// leaving out the columns [skip_from, skip_to] already known to be filled.
void seed_row(int y, int from_x, int to_x, int skip_from, int skip_to, int run_y, int painted_from, int painted_to,
              std::uint32_t fill, std::uint32_t border) {
    auto range = [&](int a, int b) {
        return SeedRange{static_cast<std::int16_t>(y),       static_cast<std::int16_t>(a),
                         static_cast<std::int16_t>(b),       static_cast<std::int16_t>(run_y),
                         static_cast<std::int16_t>(painted_from), static_cast<std::int16_t>(painted_to)};
    };
    if (skip_from > skip_to || skip_to < from_x || skip_from > to_x) {
        seed_range(range(from_x, to_x), fill, border);
        return;
    }
    seed_range(range(from_x, skip_from - 1), fill, border);
    seed_range(range(skip_to + 1, to_x), fill, border);
}

// Paints the run through (x, y), which is on the Screen and neither border
// nor fill, and queues the seeds of the rows above and below. Returns the
// right scan's last position.
int fill_run(int x, const SeedRange& from, std::uint32_t fill, std::uint32_t border) {
    const int y = from.y;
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
    // Painted: the seed and everything strictly between the scans' last
    // positions. A run that started in column 0 leaves i at -1; that seed
    // column is off the Screen and try_seeds skips it.
    const int painted_from = x < i + 1 ? x : i + 1;
    const int painted_to = j - 1;
    for (int next_y : {y - 1, y + 1}) {
        if (next_y < 1 || next_y >= SCREEN_HEIGHT) continue;
        const bool back = next_y == from.origin_y;
        seed_row(next_y, i, j - 1, back ? from.painted_from : 1, back ? from.painted_to : 0, y, painted_from,
                 painted_to, fill, border);
    }
    return j;
}

// Every range lies on a row of the Screen; only its ends can stick out, by
// the column left of column 0.
void try_seeds(const SeedRange& range, std::uint32_t fill, std::uint32_t border) {
    const int last = range.to_x < SCREEN_WIDTH ? range.to_x : SCREEN_WIDTH - 1;
    for (int k = range.from_x < 0 ? 0 : range.from_x; k <= last; ++k) {
        const std::uint32_t here = get_pixel(k, range.y);
        if (here == border || here == fill) continue;
        // Up to the right scan's stop everything is now the fill colour.
        k = fill_run(k, range, fill, border);
    }
}

}  // namespace

void flood_fill(int x, int y, std::uint32_t fill, std::uint32_t border) {
    // A fill in the border colour would merge the region into its border.
    if (fill == border || !on_screen(x, y)) return;
    ScreenLock lock;
    const int base = pending_count;
    const auto row = static_cast<std::int16_t>(y);
    const auto column = static_cast<std::int16_t>(x);
    try_seeds(SeedRange{row, column, column, -1, 1, 0}, fill, border);
    while (pending_count > base) {
        const SeedRange range = pending[--pending_count];
        try_seeds(range, fill, border);
    }
}

}  // namespace raster
