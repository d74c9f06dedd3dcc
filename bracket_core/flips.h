// Associativity as a diagonal flip. The reduction names a triangulation for
// every bracketing; this file goes back (triangulation to bracketing), rewrites
// one group ((A B) C) as (A (B C)), flips one diagonal of a triangulation, and
// moves triangulations by the symmetries of the polygon.
//
// An operand that spans the factors i to j stands for the chord from vertex i
// to vertex j + 1 (mod the vertex count): a single factor k for the side
// k, k+1, the whole product for the side 1, 0, and every other operand for a
// diagonal. A group ((A B) C) with A starting at factor i, B at m, C at k and
// ending at j therefore holds the diagonal (i, k); its rotation (A (B C))
// holds (m, j + 1) instead and keeps every other chord: the rotation is the
// flip of the quadrilateral i, m, k, j + 1.
//
// Like the rest of the core: no allocation, nothing printed; everything but
// triangulation_of (which runs the reduction) can run at compile time.
#ifndef BRACKET_CORE_FLIPS_H
#define BRACKET_CORE_FLIPS_H

#include "bracket_core.h"
#include "bracketing_order.h"
#include "chord_set.h"

#include <cstdint>

namespace bracket {

constexpr bool is_side(Chord c, int vertex_count) {
    return c.high == c.low + 1 || (c.low == 0 && c.high == vertex_count - 1);
}

// A triangulation by its diagonals (sides are implied). A triangulation of a
// polygon with n vertices has n - 3 of them.
struct Triangulation {
    int vertex_count;  // 3 to POLYGON_CAPACITY
    ChordSet diagonals;
};

constexpr bool operator==(const Triangulation& a, const Triangulation& b) {
    return a.vertex_count == b.vertex_count && a.diagonals == b.diagonals;
}
constexpr bool operator!=(const Triangulation& a, const Triangulation& b) { return !(a == b); }

constexpr bool has_diagonal(const Triangulation& t, Chord c) { return contains(t.diagonals, c); }

// A side of the polygon or a diagonal of t.
constexpr bool is_edge(const Triangulation& t, Chord c) { return is_side(c, t.vertex_count) || has_diagonal(t, c); }

// The triangulation that L triangles name (as the reduction hands them over).
constexpr Triangulation triangulation_of_triangles(const Triangle* triangles, int count, int vertex_count) {
    Triangulation t{vertex_count, {}};
    for (int k = 0; k < count; ++k) {
        const Chord chords[3] = {chord(triangles[k].first, triangles[k].second),
                                 chord(triangles[k].second, triangles[k].third),
                                 chord(triangles[k].third, triangles[k].first)};
        for (const Chord c : chords) {
            if (!is_side(c, vertex_count)) t.diagonals |= chord_bit(c);
        }
    }
    return t;
}

// The triangulation that the reduction names for a bracketing of `level`
// (0 to MAX_FACTORS - 1) on the polygon of level + 2 vertices.
Triangulation triangulation_of(const char* bracketing, int level);

// The same, read straight off the tree: a group spanning factors i to j with
// its right operand starting at m is the triangle i, m, j + 1.
Triangulation triangulation_of(const Shape& shape);

// The inverse: the bracketing whose reduction names t.
Shape shape_of(const Triangulation& t);

// A bracketing spelt out: characters_of_level(level) characters, then zeros.
struct BracketingText {
    char characters[MAX_TEXT + 2];
};

constexpr bool same_text(const char* a, const char* b, int count) {
    for (int i = 0; i < count; ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

namespace detail {

// Writes the operand spanning factors i to j (1 <= i <= j < vertex count) at
// `at` and returns the position after it. Its top group is the triangle on
// the chord (i, j + 1) with apex m, i < m <= j, whose other two sides are
// edges too; a triangulation has exactly one such m.
constexpr int spell_operand(const Triangulation& t, int i, int j, char* out, int at) {
    if (i == j) {
        out[at] = 'x';
        return at + 1;
    }
    const int after = (j + 1) % t.vertex_count;
    int apex = j;
    for (int m = i + 1; m <= j; ++m) {
        if (is_edge(t, chord(i, m)) && is_edge(t, chord(m, after))) {
            apex = m;
            break;
        }
    }
    out[at++] = '(';
    at = spell_operand(t, i, apex - 1, out, at);
    at = spell_operand(t, apex, j, out, at);
    out[at++] = ')';
    return at;
}

// Position just after the operand that starts at `at`.
constexpr int operand_end(const char* text, int at) {
    int depth = 0;
    do {
        if (text[at] == '(') ++depth;
        if (text[at] == ')') --depth;
        ++at;
    } while (depth > 0);
    return at;
}

constexpr int count_factors(const char* text, int from, int to) {
    int factors = 0;
    for (int i = from; i < to; ++i) factors += text[i] == 'x' ? 1 : 0;
    return factors;
}

}  // namespace detail

// The inverse of the reduction: the bracketing of vertex_count - 1 factors
// whose reduction names t. t must be a triangulation (vertex_count - 3
// diagonals, none crossing); anything else gives some bracketing, not a
// meaningful one.
constexpr BracketingText bracketing_of(const Triangulation& t) {
    BracketingText text{};
    detail::spell_operand(t, 1, t.vertex_count - 1, text.characters, 0);
    return text;
}

// The rewrite of one group ((A B) C) as (A (B C)).
struct Rotation {
    bool applies;  // the text opens a group at `at` whose left operand is a group
    BracketingText result;
    Chord removed;  // the diagonal of the bracketing's triangulation that goes
    Chord added;    // and the one the rotated bracketing's triangulation has instead
};

// Rotates the group whose "(" stands at position `at` of a bracketing of
// `level` (at within 0 .. 3 level).
constexpr Rotation rotate_group(const char* bracketing, int level, int at) {
    Rotation rotation{};
    const int length = characters_of_level(level);
    if (at < 0 || at + 1 >= length || bracketing[at] != '(' || bracketing[at + 1] != '(') return rotation;
    const int a_start = at + 2;
    const int a_end = detail::operand_end(bracketing, a_start);
    const int b_end = detail::operand_end(bracketing, a_end);  // B ends the inner group: its ")" is at b_end
    const int c_start = b_end + 1;
    const int c_end = detail::operand_end(bracketing, c_start);  // the outer ")" is at c_end

    int out = 0;
    for (int p = 0; p < at; ++p) rotation.result.characters[out++] = bracketing[p];
    rotation.result.characters[out++] = '(';
    for (int p = a_start; p < a_end; ++p) rotation.result.characters[out++] = bracketing[p];
    rotation.result.characters[out++] = '(';
    for (int p = a_end; p < b_end; ++p) rotation.result.characters[out++] = bracketing[p];
    for (int p = c_start; p < c_end; ++p) rotation.result.characters[out++] = bracketing[p];
    rotation.result.characters[out++] = ')';
    for (int p = c_end; p < length; ++p) rotation.result.characters[out++] = bracketing[p];

    const int vertex_count = level + 2;
    const int i = 1 + detail::count_factors(bracketing, 0, at);
    const int m = i + detail::count_factors(bracketing, a_start, a_end);
    const int k = m + detail::count_factors(bracketing, a_end, b_end);
    const int j = k + detail::count_factors(bracketing, c_start, c_end) - 1;
    rotation.applies = true;
    rotation.removed = chord(i, k);
    rotation.added = chord(m, (j + 1) % vertex_count);
    return rotation;
}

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
    for (int v = 0; v < t.vertex_count && found < 2; ++v) {
        if (v != d.low && v != d.high && is_edge(t, chord(v, d.low)) && is_edge(t, chord(v, d.high))) {
            apexes[found++] = v;
        }
    }
    if (found < 2) return flip;
    flip.applies = true;
    flip.added = chord(apexes[0], apexes[1]);
    flip.result = {t.vertex_count, (t.diagonals & ~chord_bit(d)) | chord_bit(flip.added)};
    return flip;
}

// The symmetries of the polygon, vertex i going to i + 1 and to -i (mod n).
constexpr Triangulation rotate_polygon(const Triangulation& t) {
    Triangulation moved{t.vertex_count, {}};
    for (int a = 0; a < t.vertex_count; ++a) {
        for (int b = a + 1; b < t.vertex_count; ++b) {
            if (has_diagonal(t, {a, b}))
                moved.diagonals |= chord_bit(chord((a + 1) % t.vertex_count, (b + 1) % t.vertex_count));
        }
    }
    return moved;
}

constexpr Triangulation reflect_polygon(const Triangulation& t) {
    Triangulation moved{t.vertex_count, {}};
    const int n = t.vertex_count;
    for (int a = 0; a < n; ++a) {
        for (int b = a + 1; b < n; ++b) {
            if (has_diagonal(t, {a, b})) moved.diagonals |= chord_bit(chord((n - a) % n, (n - b) % n));
        }
    }
    return moved;
}

enum class Symmetries { rotation, rotation_and_reflection };

// The same value for exactly the triangulations that the symmetries carry
// into one another: the smallest chord set of the class.
constexpr ChordSet class_key(const Triangulation& t, Symmetries symmetries) {
    ChordSet key = t.diagonals;
    Triangulation moved = t;
    for (int turn = 0; turn < t.vertex_count; ++turn) {
        moved = rotate_polygon(moved);
        if (moved.diagonals < key) key = moved.diagonals;
        if (symmetries == Symmetries::rotation_and_reflection) {
            const ChordSet mirrored = reflect_polygon(moved).diagonals;
            if (mirrored < key) key = mirrored;
        }
    }
    return key;
}

}  // namespace bracket

#endif
