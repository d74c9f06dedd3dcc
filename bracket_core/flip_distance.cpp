#include "flip_distance.h"

#include "flip_graph.h"
#include "flips.h"
#include "symmetry_classes.h"
#include "tamari_order.h"

namespace bracket {

namespace {

// False when the space cannot hold the size.
bool prepare(FlipSearchSpace& space, int factors) {
    const std::int32_t count = bracketing_count(factors);
    if (count > space.capacity) return false;
    for (std::int32_t* side : space.reached_from) {
        for (std::int32_t g = space.ready; g < count; ++g) side[g] = -1;
    }
    if (count > space.ready) space.ready = count;
    return true;
}

}  // namespace

int flip_neighbours(const Shape& shape, std::int32_t (&ranks)[MAX_FACTORS]) {
    ShapeRotation rotations[MAX_FACTORS];
    int count = 0;
    // Upward: the rotations of the shape itself.
    const int up = rotations_of(shape, rotations);
    for (int k = 0; k < up; ++k) ranks[count++] = rotations[k].upper_rank;
    // Downward: the mirror turns the order upside down, so the bracketings
    // below are the mirror images of those above the mirror image.
    const int down = rotations_of(mirror(shape), rotations);
    for (int k = 0; k < down; ++k) ranks[count++] = rank_of(mirror(rotations[k].upper));
    return count;
}

bool shortest_flip_path(const Shape& from, const Shape& to, FlipPath& path, FlipSearchSpace& space) {
    const int factors = from.factors;
    if (factors != to.factors || factors < 1 || !prepare(space, factors)) return false;
    std::int32_t* const* const reached_from = space.reached_from;
    std::int32_t* const* const queue = space.queue;
    const std::int32_t ends[2] = {rank_of(from), rank_of(to)};
    std::int32_t head[2] = {0, 0}, tail[2] = {0, 0};
    for (int side = 0; side < 2; ++side) {
        reached_from[side][ends[side]] = ends[side];
        queue[side][tail[side]++] = ends[side];
    }
    // Levels alternate, the smaller frontier first; the searches meet at the
    // first bracketing both have reached, found while a whole level is
    // expanded so that the meeting is on a shortest path.
    std::int32_t meeting = ends[0] == ends[1] ? ends[0] : -1;
    while (meeting < 0) {
        const int side = (tail[0] - head[0]) <= (tail[1] - head[1]) ? 0 : 1;
        const std::int32_t level_end = tail[side];
        std::int32_t best = -1;
        for (; head[side] < level_end; ++head[side]) {
            const std::int32_t g = queue[side][head[side]];
            std::int32_t neighbours[MAX_FACTORS];
            const int n = flip_neighbours(unrank(factors, g), neighbours);
            for (int k = 0; k < n; ++k) {
                const std::int32_t h = neighbours[k];
                if (reached_from[side][h] >= 0) continue;
                reached_from[side][h] = g;
                queue[side][tail[side]++] = h;
                if (reached_from[1 - side][h] >= 0 && best < 0) best = h;
            }
        }
        meeting = best;
    }

    // The path: from the meeting back to each end.
    std::int32_t ranks[PATH_CAPACITY];
    int count = 0;
    for (std::int32_t g = meeting; g != ends[0]; g = reached_from[0][g]) ranks[count++] = g;
    ranks[count++] = ends[0];
    for (int i = 0, j = count - 1; i < j; ++i, --j) {
        const std::int32_t t = ranks[i];
        ranks[i] = ranks[j];
        ranks[j] = t;
    }
    for (std::int32_t g = meeting; g != ends[1];) {
        g = reached_from[1][g];
        ranks[count++] = g;
    }

    path.length = count - 1;
    for (int k = 0; k < count; ++k) path.steps[k] = unrank(factors, ranks[k]);
    for (int k = 0; k + 1 < count; ++k) {
        const Triangulation a = triangulation_of(path.steps[k]), b = triangulation_of(path.steps[k + 1]);
        const ChordSet gone = a.diagonals & ~b.diagonals, come = b.diagonals & ~a.diagonals;
        for (int high = 1; high <= factors; ++high) {
            for (int low = 0; low < high; ++low) {
                if (contains(gone, {low, high})) path.removed[k] = {low, high};
                if (contains(come, {low, high})) path.added[k] = {low, high};
            }
        }
        path.upward[k] = compare_tamari(path.steps[k], path.steps[k + 1]) == TamariRelation::below;
    }

    for (int side = 0; side < 2; ++side) {
        for (std::int32_t q = 0; q < tail[side]; ++q) reached_from[side][queue[side][q]] = -1;
    }
    return true;
}

FarthestBracketing farthest_bracketing(const Shape& from, FlipSearchSpace& space) {
    FarthestBracketing far{};
    const int factors = from.factors;
    if (factors < 1 || !prepare(space, factors)) return far;
    // One search, level by level, in the first side's tables.
    std::int32_t* const came = space.reached_from[0];
    std::int32_t* const reached = space.queue[0];
    const std::int32_t start = rank_of(from);
    std::int32_t head = 0, tail = 0;
    came[start] = start;
    reached[tail++] = start;
    int level = 0;
    for (std::int32_t level_end = tail; head < tail; level_end = tail, ++level) {
        for (; head < level_end; ++head) {
            std::int32_t neighbours[MAX_FACTORS];
            const int n = flip_neighbours(unrank(factors, reached[head]), neighbours);
            for (int k = 0; k < n; ++k) {
                if (came[neighbours[k]] >= 0) continue;
                came[neighbours[k]] = reached[head];
                reached[tail++] = neighbours[k];
            }
        }
        if (tail == level_end) break;
    }
    far.found = true;
    far.distance = level;
    far.shape = unrank(factors, reached[tail - 1]);
    for (std::int32_t q = 0; q < tail; ++q) came[reached[q]] = -1;
    return far;
}

namespace {

constexpr std::int32_t DIAMETER_BRACKETINGS = static_cast<std::int32_t>(catalan(DIAMETER_MOST_FACTORS - 1));
constexpr int DEGREE = DIAMETER_MOST_FACTORS - 2;  // diagonals, each one flip

// The flip graph of one size: each bracketing's neighbours by rank.
std::int32_t graph[DIAMETER_BRACKETINGS][DEGREE];
int degree[DIAMETER_BRACKETINGS];
// Per bracketing, one bit per search of the batch: reached so far, and
// reached at the level last taken.
std::uint64_t reached[DIAMETER_BRACKETINGS];
std::uint64_t frontier[DIAMETER_BRACKETINGS];
std::uint64_t next_frontier[DIAMETER_BRACKETINGS];

}  // namespace

FlipDiameter flip_diameter(int factors) {
    FlipDiameter best{};
    if (factors < 1 || factors > DIAMETER_MOST_FACTORS) return best;
    best.found = true;
    best.from = best.to = first_shape(factors);
    const std::int32_t count = bracketing_count(factors);
    Shape shape = first_shape(factors);
    for (std::int32_t g = 0; g < count; ++g, next_shape(shape)) {
        std::int32_t neighbours[MAX_FACTORS];
        degree[g] = flip_neighbours(shape, neighbours);
        for (int k = 0; k < degree[g]; ++k) graph[g][k] = neighbours[k];
    }
    std::int32_t sources[64];
    shape = first_shape(factors);
    std::int32_t g = 0;
    while (g < count) {
        // The next 64 bracketings that stand for their classes.
        int batch = 0;
        for (; g < count && batch < 64; ++g, next_shape(shape)) {
            if (class_of(shape, Symmetries::rotation_and_reflection).representative) sources[batch++] = g;
        }
        if (batch == 0) break;
        for (std::int32_t v = 0; v < count; ++v) reached[v] = frontier[v] = 0;
        for (int b = 0; b < batch; ++b) reached[sources[b]] = frontier[sources[b]] = std::uint64_t{1} << b;
        for (int level = 1;; ++level) {
            std::uint64_t any = 0;
            for (std::int32_t v = 0; v < count; ++v) {
                std::uint64_t in = 0;
                for (int k = 0; k < degree[v]; ++k) in |= frontier[graph[v][k]];
                in &= ~reached[v];
                next_frontier[v] = in;
                any |= in;
            }
            if (any == 0) break;
            for (std::int32_t v = 0; v < count; ++v) {
                reached[v] |= next_frontier[v];
                frontier[v] = next_frontier[v];
            }
            if (level > best.distance) {
                // Some search reached a bracketing this far out: the first
                // such pair is the one kept.
                for (std::int32_t v = 0; v < count; ++v) {
                    if (frontier[v] == 0) continue;
                    const int b = __builtin_ctzll(frontier[v]);
                    best.distance = level;
                    best.from = unrank(factors, sources[b]);
                    best.to = unrank(factors, v);
                    break;
                }
            }
        }
    }
    return best;
}

}  // namespace bracket
