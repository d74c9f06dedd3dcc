// flip_lattice --list: the flips of five and of six factors and the classes of
// the octagon, as text.
#ifndef FLIP_LATTICE_FLIP_LISTING_H
#define FLIP_LATTICE_FLIP_LISTING_H

#include "bracket_core.h"
#include "lattice.h"

#include <cstdio>

namespace lattice {

// "flips of N factors: B bracketings, F flips", then one line per flip:
// "LOWER UPPER a-b c-d", the diagonal removed and the one added.
void write_flips(std::FILE* out, const bracket::BracketTable& table, const FlipLattice& lattice);

// "classes of the octagon: R under rotation and reflection, T under
// rotation", then "SIZE REPRESENTATIVE" per class under both. `table` must be
// built up to level 6.
void write_octagon_classes(std::FILE* out, const bracket::BracketTable& table);

}  // namespace lattice

#endif
