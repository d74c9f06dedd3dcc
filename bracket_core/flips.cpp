#include "flips.h"

namespace bracket {

namespace {

// Adds the diagonals of the subtree at preorder position `at` that spans
// factors first .. first + size - 1.
void add_group_chords(const Shape& shape, int first, int size, int& at, Triangulation& t) {
    if (size == 1) return;
    const int l = shape.left[at++];
    const Triangle triangle{first, first + l, (first + size) % vertices_of(t.factors)};
    t.diagonals |= triangulation_of_triangles(&triangle, 1, t.factors).diagonals;
    add_group_chords(shape, first, l, at, t);
    add_group_chords(shape, first + l, size - l, at, t);
}

// Vertices joined to each vertex by a side or a diagonal, one bit each.
using Neighbours = std::uint32_t;

void neighbours_of(const Triangulation& t, Neighbours (&adjacent)[POLYGON_CAPACITY]) {
    const int n = vertices_of(t.factors);
    for (int v = 0; v < n; ++v) {
        adjacent[v] = (Neighbours{1} << ((v + 1) % n)) | (Neighbours{1} << ((v + n - 1) % n));
    }
    for (int high = 1; high < n; ++high) {
        for (int low = 0; low < high; ++low) {
            if (!contains(t.diagonals, {low, high})) continue;
            adjacent[low] |= Neighbours{1} << high;
            adjacent[high] |= Neighbours{1} << low;
        }
    }
}

// The operand spanning factors i .. j is the chord i, j + 1; its group's
// right operand starts at the one vertex between them joined to both.
void spell_groups(const Neighbours (&adjacent)[POLYGON_CAPACITY], int n, int i, int j, Shape& shape, int& at) {
    if (i == j) return;
    const Neighbours between = ((Neighbours{1} << (j + 1)) - 1) & ~((Neighbours{1} << (i + 1)) - 1);
    const Neighbours apexes = adjacent[i] & adjacent[(j + 1) % n] & between;
    const int m = apexes == 0 ? j : __builtin_ctz(apexes);
    shape.left[at++] = static_cast<std::int8_t>(m - i);
    spell_groups(adjacent, n, i, m - 1, shape, at);
    spell_groups(adjacent, n, m, j, shape, at);
}

}  // namespace

Triangulation triangulation_of(const Shape& shape) {
    Triangulation t{shape.factors, {}};
    int at = 0;
    add_group_chords(shape, 1, shape.factors, at, t);
    return t;
}

Shape shape_of(const Triangulation& t) {
    Neighbours adjacent[POLYGON_CAPACITY];
    neighbours_of(t, adjacent);
    Shape shape{};
    shape.factors = t.factors;
    int at = 0;
    spell_groups(adjacent, vertices_of(t.factors), 1, shape.factors, shape, at);
    return shape;
}

}  // namespace bracket
