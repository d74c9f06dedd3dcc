#include "symmetry_classes.h"

namespace bracket {

namespace {

// Vertices joined to each vertex by a side or a diagonal, one bit each.
using Neighbours = std::uint32_t;
using Adjacency = Neighbours[POLYGON_CAPACITY];

void join(Adjacency& adjacent, int a, int b) {
    adjacent[a] |= Neighbours{1} << b;
    adjacent[b] |= Neighbours{1} << a;
}

void add_groups(const Shape& shape, int first, int size, int& at, int n, Adjacency& adjacent) {
    if (size == 1) return;
    const int l = shape.left[at++];
    const int after = (first + size) % n;
    join(adjacent, first, first + l);
    join(adjacent, first + l, after);
    join(adjacent, first, after);
    add_groups(shape, first, l, at, n, adjacent);
    add_groups(shape, first + l, size - l, at, n, adjacent);
}

Neighbours turn_mask(Neighbours mask, int by, int n) {
    const Neighbours all = (Neighbours{1} << n) - 1;
    return by == 0 ? mask : ((mask << by) | (mask >> (n - by))) & all;
}

// Compares the bracketing of the triangulation `from` turned by `by` with
// `shape`, group by group in preorder, and stops at the first difference:
// the order of bracketings is the lexicographic order of these sequences.
// The turned triangulation's neighbours are worked out only where the walk
// looks, which for most images is the first group or two.
struct Comparison {
    const Adjacency& from;
    int by;
    int n;
    const Shape& shape;
    int at;
    int result;  // < 0, 0, > 0 once decided; 0 while equal so far

    Neighbours neighbours(int x) const { return turn_mask(from[(x - by + n) % n], by, n); }

    void walk(int i, int j) {
        if (i == j || result != 0) return;
        const Neighbours between = ((Neighbours{1} << (j + 1)) - 1) & ~((Neighbours{1} << (i + 1)) - 1);
        const Neighbours apexes = neighbours(i) & neighbours((j + 1) % n) & between;
        const int m = __builtin_ctz(apexes);
        const int difference = (m - i) - shape.left[at++];
        if (difference != 0) {
            result = difference;
            return;
        }
        walk(i, m - 1);
        walk(m, j);
    }
};

int compare(const Adjacency& from, int by, int n, const Shape& shape) {
    Comparison comparison{from, by, n, shape, 0, 0};
    comparison.walk(1, n - 1);
    return comparison.result;
}

}  // namespace

ClassMembership class_of(const Shape& shape, Symmetries symmetries) {
    const int n = shape.factors + 1;
    if (n < 3) return ClassMembership{true, 1};
    Adjacency adjacent{};
    int at = 0;
    add_groups(shape, 1, shape.factors, at, n, adjacent);
    const int images = symmetries == Symmetries::rotation ? 1 : 2;
    int fixed = 1;  // symmetries that carry the triangulation into itself; the identity does
    for (int by = 1; by < n; ++by) {
        const int order = compare(adjacent, by, n, shape);
        if (order < 0) return ClassMembership{false, 0};
        if (order == 0) ++fixed;
    }
    if (images == 2) {
        Adjacency mirrored{};
        for (int v = 0; v < n; ++v) {
            for (Neighbours rest = adjacent[v]; rest != 0; rest &= rest - 1) {
                const int w = __builtin_ctz(rest);
                mirrored[(n - v) % n] |= Neighbours{1} << ((n - w) % n);
            }
        }
        for (int by = 0; by < n; ++by) {
            const int order = compare(mirrored, by, n, shape);
            if (order < 0) return ClassMembership{false, 0};
            if (order == 0) ++fixed;
        }
    }
    return ClassMembership{true, images * n / fixed};
}

// Burnside: the mean number of triangulations that a symmetry keeps. A kept
// triangulation has the centre in a triangle or on a diagonal, so only the
// half turn (a diameter, n / 2 choices, the rest fixed by one half) and the
// two third turns (a central triangle, n / 3 choices) keep any; a reflection
// keeps C((n - 3) / 2) for odd n (the triangle on the side the axis cuts has
// its apex on the axis), and for even n, 2 C(n / 2 - 1) when the axis joins
// two vertices, none when it cuts two sides.
std::int64_t class_count(int factors, Symmetries symmetries) {
    const int n = vertices_of(factors);
    std::int64_t kept = catalan(n - 2);
    if (n % 2 == 0) kept += n / 2 * catalan(n / 2 - 1);
    if (n % 3 == 0) kept += 2 * (n / 3 * catalan(n / 3 - 1));
    if (symmetries == Symmetries::rotation) return kept / n;
    kept += n % 2 == 1 ? n * catalan((n - 3) / 2) : n / 2 * (2 * catalan(n / 2 - 1));
    return kept / (2 * n);
}

void sort_into_classes(int factors, Symmetries symmetries, SymmetryClasses& classes) {
    classes.factors = factors;
    classes.symmetries = symmetries;
    classes.count = 0;
    classes.complete = true;
    Shape shape = first_shape(factors);
    for (std::int32_t g = 0; g < bracketing_count(factors); ++g, next_shape(shape)) {
        const ClassMembership membership = class_of(shape, symmetries);
        if (!membership.representative) continue;
        if (classes.count == CLASS_CAPACITY) {
            classes.complete = false;
            return;
        }
        classes.representative[classes.count] = g;
        classes.size[classes.count] = membership.size;
        ++classes.count;
    }
}

}  // namespace bracket
