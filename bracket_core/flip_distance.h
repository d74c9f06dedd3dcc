// How far apart two bracketings are: the fewest flips (uses of the
// associativity law, either way) that turn one into the other, and one
// shortest path of them. Exact: a breadth-first search from both ends over
// the flip graph at once, which meets in the middle having looked at far
// fewer bracketings than one search would. Its marks are kept per
// bracketing of the size (by rank), in fixed tables that hold up to
// DISTANCE_MOST_FACTORS factors; a larger size is refused up front.
#ifndef BRACKET_CORE_FLIP_DISTANCE_H
#define BRACKET_CORE_FLIP_DISTANCE_H

#include "bracketing_order.h"
#include "chord_set.h"

#include <cstdint>

namespace bracket {

constexpr int DISTANCE_MOST_FACTORS = 14;  // 742,900 bracketings

// No two bracketings of f factors are more than 2f - 8 flips apart (f >= 5;
// the diameter of the associahedron is 2n - 4 for n + 3 vertices at most);
// room for the path with its two ends.
constexpr int PATH_CAPACITY = 2 * MAX_FACTORS;

// Every bracketing one flip away, by rank: the diagonals of a bracketing of
// f factors, f - 2 of them, each flipping to one neighbour. Returns the
// count.
int flip_neighbours(const Shape& shape, std::int32_t (&ranks)[MAX_FACTORS]);

struct FlipPath {
    int length;                    // flips; the path holds length + 1 bracketings
    Shape steps[PATH_CAPACITY];    // from the first bracketing to the second
    Chord removed[PATH_CAPACITY];  // the diagonal step k removes (k from 0)
    Chord added[PATH_CAPACITY];    // and the one it adds
    bool upward[PATH_CAPACITY];    // ((A B) C) -> (A (B C)) read from step k to k + 1
};

// False, leaving the path as it was, for sizes above DISTANCE_MOST_FACTORS
// or two of different sizes.
bool shortest_flip_path(const Shape& from, const Shape& to, FlipPath& path);

// A bracketing as far from `from` as any of its size, and how far: the
// last one a breadth-first search from it reaches. Sizes up to
// DISTANCE_MOST_FACTORS; found is false beyond.
struct FarthestBracketing {
    bool found;
    int distance;
    Shape shape;
};
FarthestBracketing farthest_bracketing(const Shape& from);

// The largest distance between two bracketings of one size, and one pair at
// that distance. A symmetry of the polygon keeps every distance, so the
// searches start from one bracketing per class under rotation and
// reflection only, 64 of them at once, one bit of a word each, over the flip
// graph laid out once as a table: up to DIAMETER_MOST_FACTORS factors
// (58,786 bracketings, 2,282 classes).
constexpr int DIAMETER_MOST_FACTORS = 12;

struct FlipDiameter {
    bool found;  // false for a size beyond DIAMETER_MOST_FACTORS
    int distance;
    Shape from;
    Shape to;
};

FlipDiameter flip_diameter(int factors);

}  // namespace bracket

#endif
