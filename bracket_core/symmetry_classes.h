// The triangulations of one polygon sorted into classes by its symmetries,
// one bracketing at a time: a bracketing stands for its class when no
// rotation (or reflection) of its triangulation comes earlier in the order,
// so a listing of classes by representative needs no memory of the ones
// before. The numbers of classes come from Burnside's lemma.
#ifndef BRACKET_CORE_SYMMETRY_CLASSES_H
#define BRACKET_CORE_SYMMETRY_CLASSES_H

#include "bracketing_order.h"
#include "flips.h"

namespace bracket {

struct ClassMembership {
    bool representative;  // no image of the triangulation comes earlier in the order
    int size;             // members of the class; only worked out for a representative
};

ClassMembership class_of(const Shape& shape, Symmetries symmetries);

// Classes of the triangulations of the polygon of a bracketing of 2 to
// MAX_FACTORS factors.
std::int64_t class_count(int factors, Symmetries symmetries);

// The classes of one size small enough to list whole: up to ten factors,
// whose hendecagon has 228 classes under rotation and reflection (and 1,430
// under rotation alone, which no program lists).
constexpr int CLASSES_MOST_FACTORS = 10;
constexpr int CLASS_CAPACITY = 228;

struct SymmetryClasses {
    int factors;
    Symmetries symmetries;
    int count;
    bool complete;
    // Per class, ordered by representative: the member that comes first in
    // the order (its rank), and the number of members.
    std::int32_t representative[CLASS_CAPACITY];
    int size[CLASS_CAPACITY];
};

// Sorts the bracketings of `factors` factors (up to CLASSES_MOST_FACTORS;
// with rotation alone, up to the size whose classes fit CLASS_CAPACITY).
// Classes beyond the capacity are left out, and `complete` says so.
void sort_into_classes(int factors, Symmetries symmetries, SymmetryClasses& classes);

}  // namespace bracket

#endif
