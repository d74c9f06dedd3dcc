// The searches' tables for every size up to DISTANCE_MOST_FACTORS (742,900
// bracketings, 12 MB, touched only as far as the sizes searched), in a
// source of their own: a program that brings tables of its own for smaller
// sizes (the explorer) does not link these.
#include "flip_distance.h"

namespace bracket {

namespace {

FlipSearchTables<DISTANCE_MOST_FACTORS> tables;

}  // namespace

bool shortest_flip_path(const Shape& from, const Shape& to, FlipPath& path) {
    return shortest_flip_path(from, to, path, tables.space);
}

FarthestBracketing farthest_bracketing(const Shape& from) { return farthest_bracketing(from, tables.space); }

}  // namespace bracket
