#include "bracket_core.h"

#include <cstring>

namespace bracket::detail {

void set_level_zero(BracketTable& table) {
    table.entries[0][0][0] = 'x';
    table.counts[0] = 1;
}

// Entries of a level are ordered by the level of the left operand (a single
// "x" first), then by the left operand's index, then by the right operand's.
// Reads only the levels below `level`.
void build_level(BracketTable& table, int level) {
    const int last = characters_of_level(level) - 1;
    int n = 0;
    for (int i = 0; i < level; ++i) {
        const int r = level - 1 - i;
        const int left_chars = characters_of_level(i);
        const int right_chars = characters_of_level(r);
        for (int a = 0; a < table.counts[i]; ++a) {
            for (int b = 0; b < table.counts[r]; ++b) {
                char* out = table.entries[level][n];
                out[0] = '(';
                std::memcpy(out + 1, table.entries[i][a], static_cast<std::size_t>(left_chars));
                std::memcpy(out + 1 + left_chars, table.entries[r][b], static_cast<std::size_t>(right_chars));
                out[last] = ')';
                ++n;
            }
        }
        table.counts[level] = n;
    }
}

}  // namespace bracket::detail
