// The flips between the bracketings of one size: every rewrite of a group
// ((A B) C) as (A (B C)), with the diagonal it trades, straight on the
// preorder sequence of the bracketing, so that any size can be listed one
// bracketing at a time. And, for the sizes that are drawn whole, the flip
// graph of one size ranked by the longest chain of rewrites.
#ifndef BRACKET_CORE_FLIP_GRAPH_H
#define BRACKET_CORE_FLIP_GRAPH_H

#include "bracketing_order.h"
#include "chord_set.h"
#include "flips.h"

namespace bracket {

struct ShapeRotation {
    Shape upper;  // the bracketing with (A (B C)) in place of ((A B) C)
    std::int32_t upper_rank;
    Chord removed;  // the lower bracketing's diagonal that the rewrite trades
    Chord added;    // for this one
    int text_at;    // where the group's "(" stands in the lower bracketing's text
    int a, b, c;    // factors of A, B and C
};

// Every rotation of `shape` (one per group whose left operand is a group:
// at most factors - 2), ordered by the upper bracketing's rank. Returns the
// count.
int rotations_of(const Shape& shape, ShapeRotation (&rotations)[MAX_FACTORS]);

// The upper bracketing's text from the lower one's (both text_length(factors)
// characters; out gets a zero after them): the same but for the group.
void spell_rotated(const char* lower, int factors, const ShapeRotation& rotation, char* out);

// A bracketing of f factors has f - 2 diagonals, each flipping to one other
// bracketing; every flip is one rotation seen from its lower end.
constexpr std::int64_t flip_count(int factors) {
    return factors < 3 ? 0 : catalan(factors - 1) * (factors - 2) / 2;
}

// The flip graph of one size, small enough to draw whole: up to seven
// factors.
constexpr int LATTICE_MOST_FACTORS = 7;
constexpr int LATTICE_CAPACITY = 132;  // bracketings of seven factors
constexpr int LATTICE_FLIP_CAPACITY = LATTICE_CAPACITY * 5 / 2;

struct FlipEdge {
    int lower;  // index of the bracketing that has the group ((A B) C)
    int upper;  // index of the one with (A (B C)) in its place
    Chord removed;
    Chord added;
};

struct FlipLattice {
    int factors;  // 2 to LATTICE_MOST_FACTORS
    int count;    // bracketings of that many factors
    Triangulation triangulations[LATTICE_CAPACITY];
    // The longest chain of rotations from the left-nested bracketing (the
    // last index, rank 0) to each one; the right-nested one (index 0) has
    // top_rank.
    int rank[LATTICE_CAPACITY];
    int top_rank;
    int flip_count;
    FlipEdge flips[LATTICE_FLIP_CAPACITY];  // by lower's index, then upper's
};

// Indices are places in the order (rank_of).
void build_flip_lattice(int factors, FlipLattice& lattice);

}  // namespace bracket

#endif
