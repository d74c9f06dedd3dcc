#include "level_listing.h"

#include <cstdio>

void print_level(const bracket::BracketTable& table, int level) {
    std::printf("\nN = %d\n", level);
    const int characters = bracket::characters_of_level(level);
    for (int row = 0; row < table.counts[level]; ++row) {
        // The leading space ends the previous line with a trailing blank; the
        // layout of the listing depends on it.
        std::printf(" \n%3.1d   ", row);
        for (int i = 0; i < characters; ++i) {
            std::printf("%c ", table.entries[level][row][i]);
        }
    }
    std::putchar('\n');
}
