// How far apart two bracketings are: the fewest flips (uses of the
// associativity law, either way) that turn one into the other, and one
// shortest path of them. Exact: a breadth-first search from both ends over
// the flip graph at once, which meets in the middle having looked at far
// fewer bracketings than one search would. Its marks are kept per
// bracketing of the size (by rank), in fixed tables: the caller's, or the
// ones of up to DISTANCE_MOST_FACTORS factors (flip_distance_tables.cpp);
// a larger size is refused up front.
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

// The marks the searches keep per bracketing of the size searched, by rank:
// where each was reached from (-1 for not yet) and the queue of those
// reached, for a search from each end. Touched entries are put back after
// each search, so that a search costs what it looks at; the entries of a
// size are made ready on its first search, so that small sizes touch little
// of large tables.
struct FlipSearchSpace {
    std::int32_t* reached_from[2];
    std::int32_t* queue[2];
    std::int32_t capacity;  // bracketings each array holds
    std::int32_t ready;     // entries of reached_from made ready, from the first
};

// Room for every size up to `Factors` factors, as a static object of the
// caller's (a program that searches only small sizes keeps small tables).
template <int Factors>
struct FlipSearchTables {
    static constexpr std::int32_t CAPACITY = static_cast<std::int32_t>(catalan(Factors - 1));
    std::int32_t marks[4][CAPACITY];
    FlipSearchSpace space{{marks[0], marks[1]}, {marks[2], marks[3]}, CAPACITY, 0};
};

// False, leaving the path as it was, for two of different sizes or a size
// beyond the space (the form without one: beyond DISTANCE_MOST_FACTORS).
bool shortest_flip_path(const Shape& from, const Shape& to, FlipPath& path, FlipSearchSpace& space);
bool shortest_flip_path(const Shape& from, const Shape& to, FlipPath& path);

// A bracketing as far from `from` as any of its size, and how far: the
// last one a breadth-first search from it reaches. found is false for a
// size beyond the space (without one: beyond DISTANCE_MOST_FACTORS).
struct FarthestBracketing {
    bool found;
    int distance;
    Shape shape;
};
FarthestBracketing farthest_bracketing(const Shape& from, FlipSearchSpace& space);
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
