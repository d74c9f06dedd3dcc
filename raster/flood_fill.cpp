#include "flood_fill.h"

#include "drawn_area.h"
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
// row origin_y whose scans stopped at stop_left and stop_right.
struct SeedRange {
    int y;
    int from_x;
    int to_x;
    int origin_y;
    int stop_left;
    int stop_right;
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

// The fields are stored one by one straight into the stack: a range built
// whole and then copied is read back in wider pieces than it was written,
// which the processor cannot forward from its pending stores and waits for.
void queue(const Ground& g, int y, int from_x, int to_x, int origin_y, int stop_left, int stop_right) {
    if (pending_count == STACK_CAPACITY) {
        try_seeds(g, SeedRange{y, from_x, to_x, origin_y, stop_left, stop_right});
        return;
    }
    SeedRange& range = pending[pending_count++];
    range.y = y;
    range.from_x = from_x;
    range.to_x = to_x;
    range.origin_y = origin_y;
    range.stop_left = stop_left;
    range.stop_right = stop_right;
}

// Queues columns [from_x, to_x] of row y, back on the row of the run that
// seeded the present one, less their leading columns that are border or
// fill: those stay so, and reading them now, while the row is at hand,
// spares queueing ranges that hold nothing else.
void seed_back(const Ground& g, int y, int from_x, int to_x, int run_y, int stop_left, int stop_right) {
    const std::uint32_t* row = row_of(g, y);
    int k = from_x < 0 ? 0 : from_x;
    while (k <= to_x && !open(row[k], g.fill, g.border)) ++k;
    if (k <= to_x) queue(g, y, k, to_x, run_y, stop_left, stop_right);
}

// Paints the run through column x of the range's row, whose pixel is neither
// border nor fill, and queues the seeds of the rows above and below. Returns
// the right scan's last position.
//
// The run's scans stop at i and j, and it paints [i + 1, j - 1] (a run that
// started in column 0 leaves i at -1, a column that try_seeds skips). Both
// neighbouring rows are seeded over [i, j - 1]. The row the range came from
// was painted over [stop_left + 1, stop_right - 1] by the run that seeded it,
// and its stops are border pixels (where they are not column 0 or 800): only
// what sticks out beyond that run is seeded again, and nothing at all where
// that is one of those border pixels.
int fill_run(const Ground& g, std::uint32_t* row, int x, const SeedRange& from) {
    const int y = from.y;
    row[x] = g.fill;
    const int i = paint_left(row, x - 1, g.fill, g.border);
    const int j = paint_right(row, x + 1, g.fill, g.border);
    mark_run_drawn(i + 1, j - 1, y);
    const int back = from.origin_y - y;  // -1 or 1; 0 for the first run, which has no row behind it
    // The fill moves on row by row, away from the row that seeded it (both
    // ways from its first run); fetching the rows it will reach next while
    // this one is worked on hides most of the wait for memory.
    for (const int step : {-1, 1}) {
        const int ahead = y + step * PREFETCH_ROWS;
        if (step == back || ahead < 0 || ahead >= SCREEN_HEIGHT) continue;
        const std::uint32_t* there = row_of(g, ahead);
        for (int k = i + 1; k < j; k += CACHE_LINE_PIXELS) __builtin_prefetch(there + k, 1);
        __builtin_prefetch(there + j - 1, 1);
    }
    for (const int step : {-1, 1}) {
        const int next_y = y + step;
        if (next_y < 1 || next_y >= SCREEN_HEIGHT) continue;
        if (step != back) {
            queue(g, next_y, i, j - 1, y, i, j);
            continue;
        }
        const int left_to = j - 1 < from.stop_left ? j - 1 : from.stop_left;
        if (i <= left_to && !(i == left_to && left_to == from.stop_left && left_to >= 1))
            seed_back(g, next_y, i, left_to, y, i, j);
        const int right_from = i > from.stop_right ? i : from.stop_right;
        if (right_from <= j - 1 && !(right_from == j - 1 && right_from == from.stop_right && right_from < SCREEN_WIDTH))
            seed_back(g, next_y, right_from, j - 1, y, i, j);
    }
    return j;
}

// Every range lies on a row of the Screen; only its start can stick out, by
// the column left of column 0.
void try_seeds(const Ground& g, const SeedRange& range) {
    std::uint32_t* row = row_of(g, range.y);
    for (int k = range.from_x < 0 ? 0 : range.from_x; k <= range.to_x; ++k) {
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
    try_seeds(g, SeedRange{y, x, x, y, 0, 0});
    while (pending_count > base) {
        const SeedRange range = pending[--pending_count];
        try_seeds(g, range);
    }
}

}  // namespace raster
