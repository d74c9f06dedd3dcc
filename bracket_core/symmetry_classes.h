// The triangulations of one polygon sorted into classes by its symmetries,
// one bracketing at a time: a bracketing stands for its class when no
// rotation (or reflection) of its triangulation comes earlier in the order,
// so a listing of classes by representative needs no memory of the ones
// before. The numbers of classes come from Burnside's lemma.
#ifndef BRACKET_CORE_SYMMETRY_CLASSES_H
#define BRACKET_CORE_SYMMETRY_CLASSES_H

#include "bracketing_order.h"
#include "flip_graph.h"
#include "flips.h"

namespace bracket {

struct ClassMembership {
    bool representative;  // no image of the triangulation comes earlier in the order
    int size;             // members of the class; only worked out for a representative
};

ClassMembership class_of(const Shape& shape, Symmetries symmetries);

// Classes of the triangulations of a polygon of 3 to POLYGON_CAPACITY
// vertices.
std::int64_t class_count(int vertex_count, Symmetries symmetries);

// The classes of one level small enough to draw whole.
struct SymmetryClasses {
    int count;
    // Per class, ordered by representative: the member that comes first in
    // the order (its index), and the number of members.
    int representative[LATTICE_CAPACITY];
    int size[LATTICE_CAPACITY];
};

void sort_into_classes(int level, Symmetries symmetries, SymmetryClasses& classes);

}  // namespace bracket

#endif
