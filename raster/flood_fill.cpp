#include "flood_fill.h"

#include "pixels.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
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
// A seed that lands on a pixel of the border or the fill colour does nothing,
// so such seeds are skipped unread where that is known: those a run sends
// back into the row it was seeded from, over the run that seeded it, and
// those of a range that fall inside a run just painted on the same row.
//
// The runs are short (about 20 pixels on the atlas), so what costs is the
// work per run and the wait for rows not yet in the cache: the right scan
// paints eight pixels a step, and the rows ahead are fetched early.
namespace raster {

namespace {

// Columns [from_x, to_x] of row y to try as seeds. They come from a run on
// row origin_y whose painted columns are [painted_from, painted_to].
struct SeedRange {
    int y;
    int from_x;
    int to_x;
    int origin_y;
    int painted_from;
    int painted_to;
};

constexpr int STACK_CAPACITY = 1 << 14;
SeedRange pending[STACK_CAPACITY];
int pending_count = 0;

// The pixel memory of the fill in progress.
struct Ground {
    std::uint32_t* pixels;
    std::ptrdiff_t stride;  // pixels per row, padding included
    std::uint32_t fill;
    std::uint32_t border;
};

std::uint32_t* row_of(const Ground& g, int y) { return g.pixels + static_cast<std::ptrdiff_t>(y) * g.stride; }

// Four pixels compared at once, in the compiler's vector type (SSE2 on
// x86-64; plain words on a target without vectors). Lane t is the pixel at
// p + t.
using Lanes = std::uint32_t __attribute__((vector_size(16)));
using LaneMask = std::int32_t __attribute__((vector_size(16)));  // what comparing Lanes gives
constexpr int LANES = 4;
constexpr int CACHE_LINE_PIXELS = 16;
constexpr int PREFETCH_ROWS = 8;  // how far ahead of its run the fill asks for memory

Lanes load(const std::uint32_t* p) {
    Lanes v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

bool any_lane(LaneMask set) {
    std::uint64_t half[2];
    std::memcpy(half, &set, sizeof half);
    return (half[0] | half[1]) != 0;
}

bool open(std::uint32_t pixel, std::uint32_t fill, std::uint32_t border) { return pixel != border && pixel != fill; }

// Paints from column j rightwards up to the first border pixel and returns
// its column, or SCREEN_WIDTH if the row has none. Eight pixels a step are
// checked and, when none of them is the border, stored at once; the step
// that holds the border is finished pixel by pixel.
int paint_right(std::uint32_t* row, int j, std::uint32_t fill, std::uint32_t border) {
    const Lanes four = {fill, fill, fill, fill};
    const Lanes stop = {border, border, border, border};
    for (; j + 2 * LANES <= SCREEN_WIDTH; j += 2 * LANES) {
        if (any_lane((load(row + j) == stop) | (load(row + j + LANES) == stop))) break;
        std::memcpy(row + j, &four, sizeof four);
        std::memcpy(row + j + LANES, &four, sizeof four);
    }
    for (; j < SCREEN_WIDTH && row[j] != border; ++j) row[j] = fill;
    return j;
}

// Paints from column i leftwards down to column 1, stopping at the first
// border pixel; returns its column, or 0 (column 0 is never looked at).
int paint_left(std::uint32_t* row, int i, std::uint32_t fill, std::uint32_t border) {
    for (; i > 0 && row[i] != border; --i) row[i] = fill;
    return i;
}

void try_seeds(const Ground& g, const SeedRange& range);

// Queues a range, less its leading columns that are already border or fill:
// those stay so, and reading them now, while the row is at hand, spares
// queueing the many short ranges that hold nothing else.
void seed_range(const Ground& g, int y, int from_x, int to_x, int origin_y, int painted_from, int painted_to) {
    const std::uint32_t* row = row_of(g, y);
    int k = from_x < 0 ? 0 : from_x;
    while (k <= to_x && !open(row[k], g.fill, g.border)) ++k;
    if (k > to_x) return;
    const SeedRange range{y, k, to_x, origin_y, painted_from, painted_to};
    if (pending_count == STACK_CAPACITY) {
        try_seeds(g, range);
        return;
    }
    pending[pending_count++] = range;
}

// Seeds row `y` over [from_x, to_x] on behalf of the run [painted_from,
// painted_to] on row `run_y`, leaving out the columns [skip_from, skip_to]
// already known to be filled.
void seed_row(const Ground& g, int y, int from_x, int to_x, int skip_from, int skip_to, int run_y, int painted_from,
              int painted_to) {
    if (skip_from > skip_to || skip_to < from_x || skip_from > to_x) {
        seed_range(g, y, from_x, to_x, run_y, painted_from, painted_to);
        return;
    }
    seed_range(g, y, from_x, skip_from - 1, run_y, painted_from, painted_to);
    seed_range(g, y, skip_to + 1, to_x, run_y, painted_from, painted_to);
}

// Paints the run through column x of the range's row, whose pixel is neither
// border nor fill, and queues the seeds of the rows above and below. Returns
// the right scan's last position.
int fill_run(const Ground& g, std::uint32_t* row, int x, const SeedRange& from) {
    const int y = from.y;
    row[x] = g.fill;
    const int i = paint_left(row, x - 1, g.fill, g.border);
    const int j = paint_right(row, x + 1, g.fill, g.border);
    // Painted: the seed and everything strictly between the scans' last
    // positions. A run that started in column 0 leaves i at -1; that seed
    // column is off the Screen and seed_range skips it.
    const int painted_from = x < i + 1 ? x : i + 1;
    const int painted_to = j - 1;
    // The fill moves on row by row, away from the row that seeded it (both
    // ways from its first run); fetching the rows it will reach next while
    // this one is worked on hides most of the wait for memory.
    for (const int ahead : {y - PREFETCH_ROWS, y + PREFETCH_ROWS}) {
        if (ahead < 0 || ahead >= SCREEN_HEIGHT || (from.origin_y >= 0 && (ahead - y) * (y - from.origin_y) < 0))
            continue;
        const std::uint32_t* there = row_of(g, ahead);
        for (int k = painted_from; k < j; k += CACHE_LINE_PIXELS) __builtin_prefetch(there + k, 1);
        __builtin_prefetch(there + painted_to, 1);
    }
    const bool back_up = y - 1 == from.origin_y;
    const bool back_down = y + 1 == from.origin_y;
    if (y - 1 >= 1)
        seed_row(g, y - 1, i, j - 1, back_up ? from.painted_from : 1, back_up ? from.painted_to : 0, y, painted_from,
                 painted_to);
    if (y + 1 < SCREEN_HEIGHT)
        seed_row(g, y + 1, i, j - 1, back_down ? from.painted_from : 1, back_down ? from.painted_to : 0, y,
                 painted_from, painted_to);
    return j;
}

// Every range lies on a row of the Screen, from column 0 at most to 799.
void try_seeds(const Ground& g, const SeedRange& range) {
    std::uint32_t* row = row_of(g, range.y);
    for (int k = range.from_x; k <= range.to_x; ++k) {
        if (!open(row[k], g.fill, g.border)) continue;
        // Up to the right scan's stop everything is now the fill colour.
        k = fill_run(g, row, k, range);
    }
}

}  // namespace

void flood_fill(int x, int y, std::uint32_t fill, std::uint32_t border) {
    // A fill in the border colour would merge the region into its border.
    if (fill == border || !on_screen(x, y)) return;
    ScreenLock lock;
    const Ground g{pixel_address(0, 0), screen->pitch / static_cast<std::ptrdiff_t>(sizeof(std::uint32_t)), fill,
                   border};
    const int base = pending_count;
    try_seeds(g, SeedRange{y, x, x, -1, 1, 0});
    while (pending_count > base) {
        const SeedRange range = pending[--pending_count];
        try_seeds(g, range);
    }
}

}  // namespace raster
