// The bracketing core: every full bracketing of up to seven equal factors,
// built level by level, and the reduction of one bracketing into the
// triangles of a convex polygon.
//
// The core neither prints nor draws and never allocates. Results reach the
// caller through notifications: any callable (a lambda, a function pointer),
// taken by template so that a notification costs no indirection.
#ifndef BRACKET_CORE_BRACKET_CORE_H
#define BRACKET_CORE_BRACKET_CORE_H

#include <cstdint>

namespace bracket {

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

// The notification for callers that want none.
struct NoNotification {
    template <typename... Args>
    void operator()(const Args&...) const {}
};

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

// Three vertex numbers of the polygon. Whenever third is not 0,
// first < second < third.
struct Triangle {
    int first;
    int second;
    int third;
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

}  // namespace bracket

#endif
