/*
 * Prints one last-level bracketing as characters and as tokens, then its reduction, each triangle
 * followed on the same line by the list it leaves.
 */
#include "reduction_walk.h"

#include <cstdio>

namespace {

// 3 * 4 + 1 = 13 characters, passed as a count because table rows promise no terminator.
constexpr int TOKENS = bracket::characters_of_level(CONSOLE_LAST_LEVEL);

void print_tokens(const bracket::TokenList& list) {
    for (int i = 0; i < list.length; ++i) {
        std::printf("%d ", list.tokens[i]);
    }
}

}  // namespace

void walk_bracketing(int number, const char* bracketing) {
    std::printf("\n\n%d\n\n", number);
    bracket::TokenList list = bracket::tokenize(bracketing, TOKENS);
    for (int i = 0; i < TOKENS; ++i) {
        std::printf("%c ", bracketing[i]);
    }
    std::putchar('\n');
    print_tokens(list);

    bracket::reduce_all(
        list, CONSOLE_VERTEX_COUNT,
        [](const bracket::Triangle& t) { std::printf("\n\n(%d %d %d)", t.first, t.second, t.third); },
        [](const bracket::TokenList& reduced) {
            std::printf("   ");
            print_tokens(reduced);
        });
}
