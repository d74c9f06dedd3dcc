#include "flips.h"

namespace bracket {

Triangulation triangulation_of(const char* bracketing, int level) {
    const int vertex_count = level + 2;
    Triangulation t{vertex_count, 0};
    TokenList list = tokenize(bracketing, characters_of_level(level));
    reduce_all(
        list, vertex_count,
        [&t, vertex_count](const Triangle& triangle) {
            t.diagonals |= triangulation_of_triangles(&triangle, 1, vertex_count).diagonals;
        },
        NoNotification{});
    return t;
}

}  // namespace bracket
