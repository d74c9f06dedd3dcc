/*
 * Turns bracketing text into a list of factor spans and collects the triangles that reducing the
 * list names, in the order the groups are replaced.
 */
#include "span_reduction.h"

namespace bracket {

SpanList tokenize_spans(const char* bracketing, int count) {
    SpanList list{};
    int factor = 1;
    for (int i = 0; i < count; ++i) {
        switch (bracketing[i]) {
        case '(':
            list.tokens[i] = Span{TOKEN_OPEN, 0};
            break;
        case ')':
            list.tokens[i] = Span{TOKEN_CLOSE, 0};
            break;
        default:
            list.tokens[i] = Span{factor, factor};
            ++factor;
            break;
        }
    }
    list.length = count;
    return list;
}

ReducedTriangles reduction_triangles(const char* bracketing, int factors) {
    ReducedTriangles reduced{};
    // The reduction shrinks this local list in place; "(A(BC))" with three factors records
    // triangle (2, 3, 0) and then (1, 2, 0).
    SpanList list = tokenize_spans(bracketing, text_length(factors));
    reduce_spans(
        list, factors + 1, [&reduced](const Triangle& t) { reduced.triangles[reduced.count++] = t; },
        NoNotification{});
    return reduced;
}

}  // namespace bracket
