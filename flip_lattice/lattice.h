// The bracketings of one level with the rotations ((A B) C) -> (A (B C))
// between them, ranked from the left-nested bracketing upwards, and the
// triangulations of one level sorted into classes by the polygon's symmetries.
#ifndef FLIP_LATTICE_LATTICE_H
#define FLIP_LATTICE_LATTICE_H

#include "bracket_core.h"
#include "flips.h"

namespace lattice {

// Each of the level - 1 diagonals of a triangulation flips to a neighbour, so
// a level has count * (level - 1) / 2 flips: 330 at level 6.
constexpr int FLIP_CAPACITY = 132 * 5 / 2;

struct FlipEdge {
    int lower;  // table index of the bracketing that has the group ((A B) C)
    int upper;  // table index of the one with (A (B C)) in its place
    bracket::Chord removed;
    bracket::Chord added;
};

struct FlipLattice {
    int level;  // 1 to MAX_LAST_LEVEL
    int count;  // bracketings of the level
    bracket::Triangulation triangulations[bracket::LEVEL_CAPACITY];
    // The longest chain of rotations from the left-nested bracketing (the
    // last entry, rank 0) to each entry; the right-nested one (entry 0) has
    // top_rank.
    int rank[bracket::LEVEL_CAPACITY];
    int top_rank;
    int flip_count;
    FlipEdge flips[FLIP_CAPACITY];  // by lower's index, then upper's
};

// `table` must be built up to `level`.
void build_flip_lattice(const bracket::BracketTable& table, int level, FlipLattice& lattice);

struct SymmetryClasses {
    int count;
    // Per class, ordered by representative: the member with the smallest
    // table index, and the number of members.
    int representative[bracket::LEVEL_CAPACITY];
    int size[bracket::LEVEL_CAPACITY];
};

void sort_into_classes(const bracket::BracketTable& table, int level, bracket::Symmetries symmetries,
                       SymmetryClasses& classes);

}  // namespace lattice

#endif
