// Associativity as a diagonal flip: a triangulation and its bracketing, one
// from the other; the flip of one diagonal; the symmetries of the polygon.
//
// An operand that spans the factors i to j stands for the chord from vertex i
// to vertex j + 1 (mod the vertex count): a single factor k for the side
// k, k+1, the whole product for the side 1, 0, and every other operand for a
// diagonal. A group ((A B) C) with A starting at factor i, B at m, C at k and
// ending at j therefore holds the diagonal (i, k); its rotation (A (B C))
// holds (m, j + 1) instead and keeps every other chord: the rotation is the
// flip of the quadrilateral i, m, k, j + 1 (flip_graph.h rotates groups).
//
// Like the rest of the core: no allocation, nothing printed.
#ifndef BRACKET_CORE_FLIPS_H
#define BRACKET_CORE_FLIPS_H

#include "bracketing_order.h"
#include "chord_set.h"
#include "reduction.h"

#include <cstdint>

namespace bracket {

// The polygon of a bracketing of `factors` factors.
constexpr int vertices_of(int factors) { return factors + 1; }

constexpr bool is_side(Chord c, int factors) {
    return c.high == c.low + 1 || (c.low == 0 && c.high == factors);
}

// A triangulation by its diagonals (sides are implied): that of a bracketing
// of f factors, whose polygon has f + 1 vertices and f - 2 diagonals.
struct Triangulation {
    int factors;  // 2 to MAX_FACTORS
    ChordSet diagonals;
};

constexpr bool operator==(const Triangulation& a, const Triangulation& b) {
    return a.factors == b.factors && a.diagonals == b.diagonals;
}
constexpr bool operator!=(const Triangulation& a, const Triangulation& b) { return !(a == b); }

constexpr bool has_diagonal(const Triangulation& t, Chord c) { return contains(t.diagonals, c); }

// A side of the polygon or a diagonal of t.
constexpr bool is_edge(const Triangulation& t, Chord c) { return is_side(c, t.factors) || has_diagonal(t, c); }

// The triangulation that `count` triangles name (as the reduction hands them
// over).
constexpr Triangulation triangulation_of_triangles(const Triangle* triangles, int count, int factors) {
    Triangulation t{factors, {}};
    for (int k = 0; k < count; ++k) {
        const Chord chords[3] = {chord(triangles[k].first, triangles[k].second),
                                 chord(triangles[k].second, triangles[k].third),
                                 chord(triangles[k].third, triangles[k].first)};
        for (const Chord c : chords) {
            if (!is_side(c, factors)) t.diagonals |= chord_bit(c);
        }
    }
    return t;
}

// The triangulation of a bracketing, read straight off its tree: a group
// spanning factors i to j with its right operand starting at m is the
// triangle i, m, j + 1. The same as the reduction's triangles name.
Triangulation triangulation_of(const Shape& shape);

// The inverse: the bracketing whose reduction names t.
Shape shape_of(const Triangulation& t);

// The flip at one diagonal: the two triangles on it form a quadrilateral,
// and the diagonal is traded for the quadrilateral's other one.
struct Flip {
    bool applies;  // d is a diagonal of t
    Triangulation result;
    Chord added;
};

constexpr Flip flip_diagonal(const Triangulation& t, Chord d) {
    Flip flip{};
    if (!has_diagonal(t, d)) return flip;
    int apexes[2] = {0, 0};
    int found = 0;
    for (int v = 0; v < vertices_of(t.factors) && found < 2; ++v) {
        if (v != d.low && v != d.high && is_edge(t, chord(v, d.low)) && is_edge(t, chord(v, d.high))) {
            apexes[found++] = v;
        }
    }
    if (found < 2) return flip;
    flip.applies = true;
    flip.added = chord(apexes[0], apexes[1]);
    flip.result = {t.factors, (t.diagonals & ~chord_bit(d)) | chord_bit(flip.added)};
    return flip;
}

// The symmetries of the polygon, vertex i going to i + 1 and to -i (mod n).
constexpr Triangulation rotate_polygon(const Triangulation& t) {
    Triangulation moved{t.factors, {}};
    const int n = vertices_of(t.factors);
    for (int a = 0; a < n; ++a) {
        for (int b = a + 1; b < n; ++b) {
            if (has_diagonal(t, {a, b})) moved.diagonals |= chord_bit(chord((a + 1) % n, (b + 1) % n));
        }
    }
    return moved;
}

constexpr Triangulation reflect_polygon(const Triangulation& t) {
    Triangulation moved{t.factors, {}};
    const int n = vertices_of(t.factors);
    for (int a = 0; a < n; ++a) {
        for (int b = a + 1; b < n; ++b) {
            if (has_diagonal(t, {a, b})) moved.diagonals |= chord_bit(chord((n - a) % n, (n - b) % n));
        }
    }
    return moved;
}

enum class Symmetries { rotation, rotation_and_reflection };

}  // namespace bracket

#endif
