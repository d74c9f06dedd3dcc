// flip_lattice --list: the flips of one size and the classes of its polygon's
// triangulations, as text, one bracketing at a time (any size streams in
// constant memory).
#ifndef FLIP_LATTICE_FLIP_LISTING_H
#define FLIP_LATTICE_FLIP_LISTING_H

#include <cstdio>

namespace lattice {

// The sizes of the pages, which --list without a size lists.
constexpr int HEXAGON_FACTORS = 5;   // page 1's lattice and page 3's first row
constexpr int HEPTAGON_FACTORS = 6;  // page 2's lattice
constexpr int OCTAGON_FACTORS = 7;   // page 3's last rows

// "flips of N factors: B bracketings, F flips", then one line per flip:
// "LOWER UPPER a-b c-d", the diagonal removed and the one added; by the lower
// bracketing's place in the order, then the upper one's.
void write_flips(std::FILE* out, int factors);

// "classes of the POLYGON: R under rotation and reflection, T under
// rotation", then "SIZE REPRESENTATIVE" per class under both, by
// representative (the member that comes first in the order).
void write_classes(std::FILE* out, int factors);

}  // namespace lattice

#endif
