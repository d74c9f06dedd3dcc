#include "flood_fill.h"

#include "drawn_area.h"
#include "pixels.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// A span fill. Each start paints the run through its seed on the seed's row,
// then seeds every column from the left scan's last position up to, but not
// including, the right scan's last position, on the row above (down to row
// 1) and the row below (down to the last row but one). The left scan stops
// before column 0 and the right scan after the last column.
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
// work per run: the right scan paints eight pixels a step, and a region of
// one run a row (every triangle of the atlas) is walked row by row from the
// seed without the stack (walk_region, below); the span fill finishes only
// what the walk cannot check.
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

#if !defined(__SSE2__)
// Bit t set where lane t of a comparison is set.
unsigned lane_bits(LaneMask set) {
    unsigned bits = 0;
    for (int t = 0; t < LANES; ++t) bits |= (set[t] != 0 ? 1u : 0u) << t;
    return bits;
}
#endif

bool open(std::uint32_t pixel, std::uint32_t fill, std::uint32_t border) { return pixel != border && pixel != fill; }

// Bits 2t and 2t + 1 set where pixel t of the eight at p is the border.
unsigned border_pairs(const Lanes& low, const Lanes& high, const Lanes& stop) {
#if defined(__SSE2__)
    __m128i l;
    __m128i h;
    const LaneMask low_hit = low == stop;
    const LaneMask high_hit = high == stop;
    std::memcpy(&l, &low_hit, sizeof l);
    std::memcpy(&h, &high_hit, sizeof h);
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi32(l, h)));
#else
    const unsigned bits = lane_bits(low == stop) | lane_bits(high == stop) << LANES;
    unsigned pairs = 0;
    for (int t = 0; t < 2 * LANES; ++t) pairs |= ((bits >> t) & 1u) * (3u << (2 * t));
    return pairs;
#endif
}

// Paints from column j rightwards up to the first border pixel and returns
// its column, or the Screen's width if the row has none. Column run_from (at most
// j) is known to lie in the same run, painted or about to be. Eight pixels a
// step are checked; a step without the border is stored whole. The step
// that holds it ends the run: when the run reaches back eight pixels from
// the border, those eight are stored again whole (all of them are the run's
// own), else the step is stored blended, the fill before the border and the
// pixels as they were from it on (inside the row: the steps stop 8 pixels
// short of its end, and the last few are done one by one).
inline int paint_right(std::uint32_t* row, int j, int run_from, std::uint32_t fill, std::uint32_t border) {
    const Lanes four = {fill, fill, fill, fill};
    const Lanes stop = {border, border, border, border};
    // Read once: the stores through `row` could alias the Screen's fields.
    const int width = screen->w;
    for (; j + 2 * LANES <= width; j += 2 * LANES) {
        const Lanes low = load(row + j);
        const Lanes high = load(row + j + LANES);
        const unsigned pairs = border_pairs(low, high, stop);
        if (pairs != 0) {
            const int at = __builtin_ctz(pairs) / 2;
            const int end = j + at;
            if (end - 2 * LANES >= run_from) {
                std::memcpy(row + end - 2 * LANES, &four, sizeof four);
                std::memcpy(row + end - LANES, &four, sizeof four);
                return end;
            }
            // Signed lanes: SSE2 compares only those in one instruction.
            const LaneMask first_half = {0, 1, 2, 3};
            const LaneMask second_half = {4, 5, 6, 7};
            const LaneMask before = {at, at, at, at};
            const Lanes low_mask = reinterpret_cast<Lanes>(first_half < before);
            const Lanes high_mask = reinterpret_cast<Lanes>(second_half < before);
            const Lanes painted_low = (four & low_mask) | (low & ~low_mask);
            const Lanes painted_high = (four & high_mask) | (high & ~high_mask);
            std::memcpy(row + j, &painted_low, sizeof painted_low);
            std::memcpy(row + j + LANES, &painted_high, sizeof painted_high);
            return end;
        }
        std::memcpy(row + j, &four, sizeof four);
        std::memcpy(row + j + LANES, &four, sizeof four);
    }
    for (; j < width && row[j] != border; ++j) row[j] = fill;
    return j;
}

// The first column in [from, to) whose pixel is open, or to, one pixel a
// step. In the walk this column decides where the run's left end is looked
// for, and so where the next row is read. Taken from a comparison of four
// pixels at once, as it was, every row waited for the row before it to be
// read and compared; found by a branch per pixel, which the processor
// predicts, it lets the processor go on with the next rows meanwhile. The
// atlas page went from about 145 us to 110.
int first_open(const std::uint32_t* row, int from, int to, std::uint32_t fill, std::uint32_t border) {
    int k = from;
    while (k < to && !open(row[k], fill, border)) ++k;
    return k;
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
// and its stops are border pixels (where they are not column 0 or the width): only
// what sticks out beyond that run is seeded again, and nothing at all where
// that is one of those border pixels.
int fill_run(const Ground& g, std::uint32_t* row, int x, const SeedRange& from) {
    const int y = from.y;
    row[x] = g.fill;
    const int i = paint_left(row, x - 1, g.fill, g.border);
    const int j = paint_right(row, x + 1, x, g.fill, g.border);
    // A run between two border pixels of its row needs no mark, as a walked
    // one (mark_walked); one that reaches an edge of the Screen does.
    if (i < 1 || j >= screen->w) mark_run_drawn(i + 1, j - 1, y);
    const int back = from.origin_y - y;  // -1 or 1; 0 for the first run, which has no row behind it
    // The fill moves on row by row, away from the row that seeded it (both
    // ways from its first run); fetching the rows it will reach next while
    // this one is worked on hides most of the wait for memory.
    for (const int step : {-1, 1}) {
        const int ahead = y + step * PREFETCH_ROWS;
        if (step == back || ahead < 0 || ahead >= screen->h) continue;
        const std::uint32_t* there = row_of(g, ahead);
        for (int k = i + 1; k < j; k += CACHE_LINE_PIXELS) __builtin_prefetch(there + k, 1);
        __builtin_prefetch(there + j - 1, 1);
    }
    for (const int step : {-1, 1}) {
        const int next_y = y + step;
        if (next_y < 1 || next_y >= screen->h) continue;
        if (step != back) {
            queue(g, next_y, i, j - 1, y, i, j);
            continue;
        }
        const int left_to = j - 1 < from.stop_left ? j - 1 : from.stop_left;
        if (i <= left_to && !(i == left_to && left_to == from.stop_left && left_to >= 1))
            seed_back(g, next_y, i, left_to, y, i, j);
        const int right_from = i > from.stop_right ? i : from.stop_right;
        if (right_from <= j - 1 && !(right_from == j - 1 && right_from == from.stop_right && right_from < screen->w))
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

// The walk: most regions the kit fills (a triangle of a figure, a box) are
// one run on every row, and each row's run is found from the run next to
// it, walking up and then down from the seed's row, with no stack at all.
//
// Why it paints what the span fill paints. A run is the border-free stretch
// through a seed, whatever the fill does, and a run gets painted exactly
// when one of the seeds sent to it lands on a pixel that was open before the
// fill began (a pixel painted since lies in a run already painted, and one
// that was of the fill colour before stops that seed whatever the order).
// The span fill's pixels are therefore the least set of runs that holds the
// seed's run and every run such a seed of one of its runs lands in. The walk
// paints only runs that a seed of a painted run opened, the first it finds
// on the next row, so never more; and it goes on only while it has checked
// that nothing else is seeded:
//   - on the next row, the columns of the seed range past the new run's
//     right stop are all closed (a second run would be seeded there);
//   - on the row it came from, the new run's seeds beyond the stops of the
//     run there are all closed (the rest fall on that run or its stops,
//     border pixels both);
//   - the stops are border pixels, not the screen's edges, where seeds go
//     to column -1 or 0 as the span fill's rules say.
// A row with no open column in the seed range ends a direction, as do rows
// 1 and the last but one, beyond which the span fill sends no seeds. Every pixel the
// checks read is as it was before the fill: the walk paints one run a row,
// and reads beside it only. At the first check that fails, every run painted
// so far has its seeds queued for the span fill, which finishes the region
// (a run queued twice costs only its reading).
struct WalkedRun {
    int stop_left;   // border pixels, or column 0 or the width on a run the span fill finishes
    int stop_right;
};

WalkedRun walked[MAX_SCREEN_HEIGHT];

bool closed_between(const std::uint32_t* row, int from, int to, std::uint32_t fill, std::uint32_t border) {
    for (int k = from; k <= to; ++k)
        if (open(row[k], fill, border)) return false;
    return true;
}

bool stops_on_border(const WalkedRun& run) { return run.stop_left >= 1 && run.stop_right < screen->w; }

// Walks from the run walked on row y0 in direction step (-1 up, 1 down),
// keeping last at the last row painted. Returns false at the first check
// that fails. A check that fails where the span fill would find nothing
// more costs only time: the span fill then finishes what is already done.
bool walk_from(const Ground& g, int y0, int step, int& last) {
    // Copies: as far as the compiler knows, a pixel store may land on
    // Ground's colours, words of the same type, so each was read again, and
    // spread over the lanes again, after every store: 6% of the atlas
    // page's instructions, though its time moved within the noise.
    const std::uint32_t fill = g.fill;
    const std::uint32_t border = g.border;
    int y = y0;
    // The run the next row is seeded from, kept at hand: read back from
    // walked[], where it was stored a moment ago, each row waited for it.
    WalkedRun seeds = walked[y0];
    for (;;) {
        const int next_y = y + step;
        if (next_y < 1 || next_y >= screen->h) return true;
        std::uint32_t* row = row_of(g, next_y);
        const int c = first_open(row, seeds.stop_left, seeds.stop_right, fill, border);
        if (c == seeds.stop_right) return true;
        row[c] = fill;
        const WalkedRun run{paint_left(row, c - 1, fill, border), paint_right(row, c + 1, c, fill, border)};
        walked[next_y] = run;
        last = next_y;
        if (!stops_on_border(run)) return false;
        if (!closed_between(row, run.stop_right + 1, seeds.stop_right - 1, fill, border)) return false;
        const std::uint32_t* back = row_of(g, y);
        const int left_to = run.stop_right - 1 < seeds.stop_left - 1 ? run.stop_right - 1 : seeds.stop_left - 1;
        if (!closed_between(back, run.stop_left, left_to, fill, border)) return false;
        const int right_from = run.stop_left > seeds.stop_right + 1 ? run.stop_left : seeds.stop_right + 1;
        if (!closed_between(back, right_from, run.stop_right - 1, fill, border)) return false;
        y = next_y;
        seeds = run;
    }
}

// The runs walked over rows [top, bottom] marked drawn (drawn_area.h),
// each band once. A walk that ends whole needs no marks: each of its runs
// lies between two pixels of the border colour on its own row. If that is
// not the background, both were drawn since the last clear, so the marks of
// their band, one span of columns, already reach over the run; if it is the
// background, the fill painted only pixels that were not, each drawn and
// marked. Marking every walked row cost the atlas page a tenth more fill.
void mark_walked(int top, int bottom) {
    for (int y = top; y <= bottom;) {
        const int band = y / BAND_ROWS;
        const int band_bottom = band * BAND_ROWS + BAND_ROWS - 1 < bottom ? band * BAND_ROWS + BAND_ROWS - 1 : bottom;
        int left = walked[y].stop_left;
        int right = walked[y].stop_right;
        for (++y; y <= band_bottom; ++y) {
            left = walked[y].stop_left < left ? walked[y].stop_left : left;
            right = walked[y].stop_right > right ? walked[y].stop_right : right;
        }
        widen_band(band, left + 1, right - 1);
    }
}

// The seeds of every run walked over rows [top, bottom], both ways, as the
// span fill's own runs queue them.
void queue_walked(const Ground& g, int top, int bottom) {
    for (int y = top; y <= bottom; ++y) {
        const WalkedRun run = walked[y];
        for (const int next_y : {y - 1, y + 1})
            if (next_y >= 1 && next_y < screen->h)
                queue(g, next_y, run.stop_left, run.stop_right - 1, y, run.stop_left, run.stop_right);
    }
}

// Paints the region of the open pixel (x, y) by the walk, or as much of it
// as the walk could check and the rest's seeds queued.
void walk_region(const Ground& g, int x, int y) {
    std::uint32_t* row = row_of(g, y);
    row[x] = g.fill;
    walked[y] = WalkedRun{paint_left(row, x - 1, g.fill, g.border), paint_right(row, x + 1, x, g.fill, g.border)};
    int top = y;
    int bottom = y;
    if (stops_on_border(walked[y]) && walk_from(g, y, -1, top) && walk_from(g, y, 1, bottom)) return;
    mark_walked(top, bottom);
    queue_walked(g, top, bottom);
}

}  // namespace

void flood_fill(int x, int y, std::uint32_t fill, std::uint32_t border) {
    // A fill in the border colour would merge the region into its border.
    if (fill == border || !on_screen(x, y)) return;
    ScreenLock lock;
    const Ground g{pixel_address(0, 0), screen->pitch / static_cast<std::ptrdiff_t>(sizeof(std::uint32_t)), fill,
                   border};
    const int base = pending_count;
    if (open(*(row_of(g, y) + x), fill, border)) walk_region(g, x, y);
    while (pending_count > base) {
        const SeedRange range = pending[--pending_count];
        try_seeds(g, range);
    }
}

}  // namespace raster
