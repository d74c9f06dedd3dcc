// The reduction of one bracketing, innermost groups first, into the
// triangles of its polygon (factors + 1 vertices, numbered 0 to factors).
//
// The bracketing is read as a list of tokens: "(", ")" and operands. An
// operand is the span of factors it covers, first to last, so that any size
// reduces alike (a concatenation of factor numbers would be ambiguous from
// ten factors on, 1011 being 10 11 or 1 0 1 1). Each pass reduces, left to
// right, every group that enclosed two operands when the pass began; a group
// that a reduction completes lies left of the scan and waits for the next
// pass. That order is what the step pages show, one row per reduction.
#ifndef BRACKET_CORE_REDUCTION_H
#define BRACKET_CORE_REDUCTION_H

#include "bracketing_order.h"

#include <cstdint>

namespace bracket {

// Three vertex numbers of the polygon. Whenever third is not 0,
// first < second < third.
struct Triangle {
    int first;
    int second;
    int third;
};

constexpr int TOKEN_OPEN = -1;
constexpr int TOKEN_CLOSE = -2;

// An operand covering factors first .. last (1-based), or a bracket: first
// is then TOKEN_OPEN or TOKEN_CLOSE and last 0.
struct Token {
    int first;
    int last;
};

constexpr bool is_operand(Token t) { return t.first > 0; }

struct TokenList {
    int factors;
    int length;  // live tokens: text_length(factors) at first, 3 fewer per reduction, 1 at the end
    Token tokens[MAX_TEXT];
};

// The tokens of a bracketing, in the order of its text.
TokenList tokenize(const Shape& shape);

// The operand as the programs of up to nine factors write it, the digits of
// its factors run together (345); a bracket as TOKEN_OPEN or TOKEN_CLOSE.
// From ten factors on the digits would be ambiguous and overflow.
constexpr std::int32_t token_number(Token t) {
    if (!is_operand(t)) return t.first;
    std::int32_t number = 0;
    for (int f = t.first; f <= t.last; ++f) number = number * 10 + f;
    return number;
}

// The group "( a b )" names the triangle on the chord that a and b together
// span, with its apex at the first factor of b.
constexpr Triangle triangle_of_group(Token a, Token b, int factors) {
    return Triangle{a.first, b.first, (b.last + 1) % (factors + 1)};
}

// One pass: on_triangle(const Triangle&) for each group found, before the
// list changes, and on_reduced(const TokenList&) after it. Returns the
// number of reductions.
template <typename OnTriangle, typename OnReduced>
int reduce_once(TokenList& list, OnTriangle&& on_triangle, OnReduced&& on_reduced) {
    int reductions = 0;
    // list.length drops by 3 with every reduction, so the bound is re-read.
    for (int j = 0; j < list.length - 3; ++j) {
        if (list.tokens[j].first != TOKEN_OPEN || list.tokens[j + 3].first != TOKEN_CLOSE) continue;
        const Token a = list.tokens[j + 1];
        const Token b = list.tokens[j + 2];
        on_triangle(triangle_of_group(a, b, list.factors));
        list.tokens[j] = Token{a.first, b.last};
        for (int k = j + 4; k < list.length; ++k) list.tokens[k - 3] = list.tokens[k];
        list.length -= 3;
        ++reductions;
        on_reduced(static_cast<const TokenList&>(list));
    }
    return reductions;
}

// Passes until one operand is left. A list that no bracketing produced may
// stop reducing early; the passes end there rather than run for ever.
template <typename OnTriangle, typename OnReduced>
void reduce_all(TokenList& list, OnTriangle&& on_triangle, OnReduced&& on_reduced) {
    while (list.length != 1) {
        if (reduce_once(list, on_triangle, on_reduced) == 0) return;
    }
}

// The notification for callers that want none.
struct NoNotification {
    template <typename... Args>
    void operator()(const Args&...) const {}
};

// The triangles of one bracketing in reduction order (factors - 1 of them).
struct ReducedTriangles {
    int count;
    Triangle triangles[MAX_FACTORS];
};

ReducedTriangles reduction_triangles(const Shape& shape);

}  // namespace bracket

#endif
