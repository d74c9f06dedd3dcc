#include "flip_graph.h"

namespace bracket {

namespace {

// Preorder walk: factors and first factor of every group.
void group_spans(const Shape& shape, std::int8_t sizes[MAX_FACTORS], std::int8_t firsts[MAX_FACTORS]) {
    struct Pending {
        std::int8_t size;
        std::int8_t first;
    };
    Pending pending[MAX_FACTORS];
    int waiting = 0;
    int size = shape.factors;
    int first = 1;
    for (int k = 0; k + 1 < shape.factors; ++k) {
        sizes[k] = static_cast<std::int8_t>(size);
        firsts[k] = static_cast<std::int8_t>(first);
        const int l = shape.left[k];
        if (size - l > 1) pending[waiting++] = {static_cast<std::int8_t>(size - l), static_cast<std::int8_t>(first + l)};
        if (l > 1) {
            size = l;
        } else if (waiting > 0) {
            --waiting;
            size = pending[waiting].size;
            first = pending[waiting].first;
        }
    }
}

}  // namespace

// The group X at preorder position p has the group Y = (A B) as its left
// operand at p + 1. In the preorder, X Y A.. B.. C.. becomes X' A.. Z B.. C..
// with X' taking A's size and the new Z = (B C) taking B's: Y's entry moves
// to p, A's groups one place left, and Z goes in after them.
int rotations_of(const Shape& shape, ShapeRotation (&rotations)[MAX_FACTORS]) {
    std::int8_t sizes[MAX_FACTORS], firsts[MAX_FACTORS];
    group_spans(shape, sizes, firsts);
    const int vertex_count = shape.factors + 1;
    int count = 0;
    for (int p = 0; p + 1 < shape.factors; ++p) {
        const int l = shape.left[p];
        if (l < 2) continue;
        const int a = shape.left[p + 1];
        const int b = l - a;
        ShapeRotation& r = rotations[count];
        r.upper = shape;
        r.upper.left[p] = static_cast<std::int8_t>(a);
        for (int q = p + 1; q < p + a; ++q) r.upper.left[q] = shape.left[q + 1];
        r.upper.left[p + a] = static_cast<std::int8_t>(b);
        r.upper_rank = rank_of(r.upper);
        const int i = firsts[p];
        const int m = i + a;
        const int k = m + b;
        const int j = i + sizes[p] - 1;
        r.removed = chord(i, k);
        r.added = chord(m, (j + 1) % vertex_count);
        // Kept in order of the upper's rank as they come.
        for (int q = count; q > 0 && rotations[q - 1].upper_rank > rotations[q].upper_rank; --q) {
            const ShapeRotation moving = rotations[q];
            rotations[q] = rotations[q - 1];
            rotations[q - 1] = moving;
        }
        ++count;
    }
    return count;
}

namespace {

// Longest paths from the bottom, by relaxing every rotation until nothing
// changes. A rotation only moves brackets to the right, so the rotations form
// no cycle and at most count rounds are needed.
void rank_entries(FlipLattice& lattice) {
    const int bottom = lattice.count - 1;
    for (int g = 0; g < lattice.count; ++g) lattice.rank[g] = g == bottom ? 0 : -1;
    for (bool changed = true; changed;) {
        changed = false;
        for (int e = 0; e < lattice.flip_count; ++e) {
            const FlipEdge& edge = lattice.flips[e];
            if (lattice.rank[edge.lower] >= 0 && lattice.rank[edge.lower] + 1 > lattice.rank[edge.upper]) {
                lattice.rank[edge.upper] = lattice.rank[edge.lower] + 1;
                changed = true;
            }
        }
    }
    lattice.top_rank = lattice.rank[0];
}

}  // namespace

void build_flip_lattice(int level, FlipLattice& lattice) {
    const int factors = level + 1;
    lattice.level = level;
    lattice.count = bracketing_count(factors);
    lattice.flip_count = 0;
    Shape shape = first_shape(factors);
    for (int g = 0; g < lattice.count; ++g, next_shape(shape)) {
        lattice.triangulations[g] = triangulation_of(shape);
        ShapeRotation rotations[MAX_FACTORS];
        const int count = rotations_of(shape, rotations);
        for (int r = 0; r < count; ++r) {
            lattice.flips[lattice.flip_count++] = {g, rotations[r].upper_rank, rotations[r].removed,
                                                   rotations[r].added};
        }
    }
    rank_entries(lattice);
}

}  // namespace bracket
