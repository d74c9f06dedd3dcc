// The reduction for any number of factors. An operand is the span of factors
// it covers, first to last, rather than the decimal concatenation of their
// numbers: "1011" would be ambiguous from ten factors on (10 11, or 1 0 1 1),
// and a concatenation of more than nine digits no longer fits. The passes, and
// so the order of the triangles, are exactly those of reduce_all.
#ifndef BRACKET_CORE_SPAN_REDUCTION_H
#define BRACKET_CORE_SPAN_REDUCTION_H

#include "bracket_core.h"
#include "bracketing_order.h"

namespace bracket {

// An operand covering factors first .. last (1-based), or a bracket, with
// first set to TOKEN_OPEN or TOKEN_CLOSE (and last to 0).
struct Span {
    int first;
    int last;
};

constexpr bool is_operand(Span s) { return s.first > 0; }

struct SpanList {
    Span tokens[MAX_TEXT];
    int length;
};

// Reads `count` characters (count <= MAX_TEXT): "(" and ")" become brackets,
// the k-th other character the single factor k.
SpanList tokenize_spans(const char* bracketing, int count);

// The group "( a b )" names the triangle on the chord that a and b together
// span, with its apex at the first factor of b. The same three numbers as
// triangle_of_group for every operand of up to nine factors.
constexpr Triangle triangle_of_spans(Span a, Span b, int vertex_count) {
    return Triangle{a.first, b.first, (b.last + 1) % vertex_count};
}

// One pass, as reduce_once: every group that enclosed two operands when the
// pass began, left to right; on_triangle(const Triangle&) before the list
// changes, on_reduced(const SpanList&) after. Returns the reductions.
template <typename OnTriangle, typename OnReduced>
int reduce_spans_once(SpanList& list, int vertex_count, OnTriangle&& on_triangle, OnReduced&& on_reduced) {
    int reductions = 0;
    for (int j = 0; j < list.length - 3; ++j) {
        if (list.tokens[j].first != TOKEN_OPEN || list.tokens[j + 3].first != TOKEN_CLOSE) continue;
        const Span a = list.tokens[j + 1];
        const Span b = list.tokens[j + 2];
        on_triangle(triangle_of_spans(a, b, vertex_count));
        list.tokens[j] = Span{a.first, b.last};
        for (int k = j + 4; k < list.length; ++k) list.tokens[k - 3] = list.tokens[k];
        list.length -= 3;
        ++reductions;
        on_reduced(static_cast<const SpanList&>(list));
    }
    return reductions;
}

// Passes until one operand is left, or until a pass finds nothing to reduce
// (a list that no full bracketing produced).
template <typename OnTriangle, typename OnReduced>
void reduce_spans(SpanList& list, int vertex_count, OnTriangle&& on_triangle, OnReduced&& on_reduced) {
    while (list.length != 1) {
        if (reduce_spans_once(list, vertex_count, on_triangle, on_reduced) == 0) return;
    }
}

// The triangles of one bracketing of `factors` factors in reduction order
// (factors - 1 of them) on the polygon of factors + 1 vertices.
struct ReducedTriangles {
    int count;
    Triangle triangles[MAX_FACTORS];
};

ReducedTriangles reduction_triangles(const char* bracketing, int factors);

}  // namespace bracket

#endif
