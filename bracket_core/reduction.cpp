#include "reduction.h"

namespace bracket {

namespace {

// Writes the operand of `size` factors from `factor` on whose groups start at
// preorder position `at`; returns the position after it in the list.
int tokenize_operand(const Shape& shape, int size, int factor, int& at, TokenList& list, int written) {
    if (size == 1) {
        list.tokens[written] = Token{factor, factor};
        return written + 1;
    }
    const int left = shape.left[at++];
    list.tokens[written++] = Token{TOKEN_OPEN, 0};
    written = tokenize_operand(shape, left, factor, at, list, written);
    written = tokenize_operand(shape, size - left, factor + left, at, list, written);
    list.tokens[written++] = Token{TOKEN_CLOSE, 0};
    return written;
}

}  // namespace

TokenList tokenize(const Shape& shape) {
    TokenList list{};
    list.factors = shape.factors;
    int at = 0;
    list.length = tokenize_operand(shape, shape.factors, 1, at, list, 0);
    return list;
}

ReducedTriangles reduction_triangles(const Shape& shape) {
    ReducedTriangles reduced{};
    TokenList list = tokenize(shape);
    reduce_all(
        list, [&reduced](const Triangle& t) { reduced.triangles[reduced.count++] = t; }, NoNotification{});
    return reduced;
}

}  // namespace bracket
