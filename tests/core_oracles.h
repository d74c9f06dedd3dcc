// Independent references for the core's tests, kept out of the programs:
// the first form of the core, a fixed table of bracketings up to seven
// factors built level by level and reduced as decimal tokens (345 for the
// operand of factors 3 to 5, with the concatenation's own arithmetic), and
// the bracketing as text, rotated and read back character by character.
// The core works on a different representation with different algorithms;
// where both reach, the tests hold them to the same answers.
#ifndef TESTS_CORE_ORACLES_H
#define TESTS_CORE_ORACLES_H

#include "bracket_core.h"

#include <cstdint>

namespace oracle {

using bracket::Chord;
using bracket::chord;
using bracket::ChordSet;
using bracket::NoNotification;
using bracket::Symmetries;
using bracket::Triangle;
using bracket::Triangulation;
using bracket::MAX_TEXT;


// ---------------------------------------------------------------------------
// The table of bracketings

constexpr int TABLE_LEVELS = 10;
constexpr int LEVEL_CAPACITY = 150;
constexpr int ENTRY_STRIDE = 30;

// Level 7 would need 429 entries: LEVEL_CAPACITY makes 6 the deepest level.
constexpr int MAX_LAST_LEVEL = 6;

// One row of the table. Level L uses characters 0 to 3L; the rest stay zero,
// but readers take 3L+1 characters by count and never rely on a terminator.
using Bracketing = char[ENTRY_STRIDE];

// Zero-filled before the build (give it static storage or value-initialise
// it); read-only once built.
struct BracketTable {
    Bracketing entries[TABLE_LEVELS][LEVEL_CAPACITY];
    std::int32_t counts[TABLE_LEVELS];
};

constexpr int characters_of_level(int level) { return 3 * level + 1; }

namespace detail {
void set_level_zero(BracketTable& table);
void build_level(BracketTable& table, int level);
}  // namespace detail

// Sets level 0 and builds levels 1 to LastLevel in increasing order.
// on_level_built(int level) runs once for level 0 right after it is set, then
// once for each level right after it is complete, before the next one starts.
template <int LastLevel, typename OnLevelBuilt = NoNotification>
void build_bracket_table(BracketTable& table, OnLevelBuilt&& on_level_built = {}) {
    static_assert(LastLevel >= 0, "a level counts bracket pairs and cannot be negative");
    static_assert(LastLevel <= MAX_LAST_LEVEL,
                  "a level above 6 has more bracketings than LEVEL_CAPACITY holds");
    detail::set_level_zero(table);
    on_level_built(0);
    for (int level = 1; level <= LastLevel; ++level) {
        detail::build_level(table, level);
        on_level_built(level);
    }
}

// ---------------------------------------------------------------------------
// Token list and reduction

constexpr std::int32_t TOKEN_OPEN = -1;
constexpr std::int32_t TOKEN_CLOSE = -2;

// Enough for the deepest level the table can hold: 3 * 6 + 1 tokens.
constexpr int TOKEN_CAPACITY = characters_of_level(MAX_LAST_LEVEL);

struct TokenList {
    std::int32_t tokens[TOKEN_CAPACITY];
    // Decimal digits of the operand at the same position; meaningful only
    // where tokens[] holds an operand.
    std::int32_t digits[TOKEN_CAPACITY];
    std::int32_t length;
};

// Reads `count` characters of a bracketing (0 < count <= TOKEN_CAPACITY):
// "(" and ")" become TOKEN_OPEN and TOKEN_CLOSE, the k-th "x" the operand k.
TokenList tokenize(const char* bracketing, int count);

// 345 gives 3; a one-digit value gives itself.
int leading_digit(int value);

// The operand that replaces a group: a followed by the digits of b.
// b_digits is the number of decimal digits of b.
std::int32_t concatenate_operands(std::int32_t a, std::int32_t b, std::int32_t b_digits);

// The triangle that the group "( a b )" names on a polygon of vertex_count
// vertices.
Triangle triangle_of_group(std::int32_t a, std::int32_t b, int vertex_count);

// Replaces the group that opens at `at` by one operand and shifts the rest of
// the list left by three.
void replace_group(TokenList& list, int at);

// One left-to-right pass. Reduces, in order, every group that enclosed two
// operands when the pass began (a group that a reduction completes lies left
// of the scan and waits for the next pass). For each reduction it calls
// on_triangle(const Triangle&) before the list changes and
// on_reduced(const TokenList&) after it. Returns the number of reductions.
template <typename OnTriangle, typename OnReduced>
int reduce_once(TokenList& list, int vertex_count, OnTriangle&& on_triangle, OnReduced&& on_reduced) {
    int reductions = 0;
    // list.length drops by 3 with every reduction, so the bound is re-read.
    for (int j = 0; j < list.length - 3; ++j) {
        if (list.tokens[j] != TOKEN_OPEN || list.tokens[j + 3] != TOKEN_CLOSE) {
            continue;
        }
        on_triangle(triangle_of_group(list.tokens[j + 1], list.tokens[j + 2], vertex_count));
        replace_group(list, j);
        ++reductions;
        on_reduced(static_cast<const TokenList&>(list));
    }
    return reductions;
}

// Passes of reduce_once until one token is left. A list that no bracketing of
// the table produced may stop reducing early; then the passes end there and
// the list is left as the last pass left it.
template <typename OnTriangle, typename OnReduced>
void reduce_all(TokenList& list, int vertex_count, OnTriangle&& on_triangle, OnReduced&& on_reduced) {
    while (list.length != 1) {
        if (reduce_once(list, vertex_count, on_triangle, on_reduced) == 0) {
            return;
        }
    }
}


// ---------------------------------------------------------------------------
// Bracketings as text

// The triangulation that the reduction of the table's tokens names for a
// bracketing of `level` (0 to 6): level + 2 vertices.
Triangulation triangulation_of(const char* bracketing, int level);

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
    const int after = (j + 1) % bracket::vertices_of(t.factors);
    int apex = j;
    for (int m = i + 1; m <= j; ++m) {
        if (bracket::is_edge(t, chord(i, m)) && bracket::is_edge(t, chord(m, after))) {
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

// The inverse of the reduction: the bracketing of t.factors factors whose
// reduction names t. t must be a triangulation (t.factors - 2 diagonals,
// none crossing); anything else gives some bracketing, not a
// meaningful one.
constexpr BracketingText bracketing_of(const Triangulation& t) {
    BracketingText text{};
    detail::spell_operand(t, 1, t.factors, text.characters, 0);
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

// The same value for exactly the triangulations that the symmetries carry
// into one another: the smallest chord set of the class.
constexpr ChordSet class_key(const Triangulation& t, Symmetries symmetries) {
    ChordSet key = t.diagonals;
    Triangulation moved = t;
    for (int turn = 0; turn < bracket::vertices_of(t.factors); ++turn) {
        moved = bracket::rotate_polygon(moved);
        if (moved.diagonals < key) key = moved.diagonals;
        if (symmetries == Symmetries::rotation_and_reflection) {
            const ChordSet mirrored = bracket::reflect_polygon(moved).diagonals;
            if (mirrored < key) key = mirrored;
        }
    }
    return key;
}

}  // namespace oracle

#endif
