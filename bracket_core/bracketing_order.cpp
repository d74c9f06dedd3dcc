#include "bracketing_order.h"

namespace bracket {

namespace {

// Rank of the subtree whose group is at preorder position `at` with `size`
// factors; moves `at` past its groups.
std::int64_t rank_subtree(const Shape& shape, int size, int& at) {
    if (size == 1) return 0;
    const int l = shape.left[at++];
    const std::int64_t left_rank = rank_subtree(shape, l, at);
    const std::int64_t right_rank = rank_subtree(shape, size - l, at);
    return ORDER.before[size][l] + left_rank * ORDER.catalan[size - l - 1] + right_rank;
}

void unrank_subtree(Shape& shape, int size, std::int64_t index, int& at) {
    if (size == 1) return;
    int l = 1;
    while (l + 1 < size && ORDER.before[size][l + 1] <= index) ++l;
    index -= ORDER.before[size][l];
    const std::int64_t right_count = ORDER.catalan[size - l - 1];
    shape.left[at++] = static_cast<std::int8_t>(l);
    unrank_subtree(shape, l, index / right_count, at);
    unrank_subtree(shape, size - l, index % right_count, at);
}

int spell_subtree(const Shape& shape, int size, int& at, char* out, int written) {
    if (size == 1) {
        out[written] = 'x';
        return written + 1;
    }
    const int l = shape.left[at++];
    out[written++] = '(';
    written = spell_subtree(shape, l, at, out, written);
    written = spell_subtree(shape, size - l, at, out, written);
    out[written++] = ')';
    return written;
}

}  // namespace

Shape first_shape(int factors) {
    Shape shape{};
    shape.factors = factors;
    for (int k = 0; k + 1 < factors; ++k) shape.left[k] = 1;
    return shape;
}

void group_sizes(const Shape& shape, std::int8_t sizes[MAX_FACTORS]) {
    // Right operands still to come, innermost last.
    std::int8_t pending[MAX_FACTORS];
    int waiting = 0;
    int size = shape.factors;
    for (int k = 0; k + 1 < shape.factors; ++k) {
        sizes[k] = static_cast<std::int8_t>(size);
        const int l = shape.left[k];
        if (size - l > 1) pending[waiting++] = static_cast<std::int8_t>(size - l);
        if (l > 1) {
            size = l;
        } else if (waiting > 0) {
            size = pending[--waiting];
        }
    }
}

// The lexicographic successor: the last group whose left operand can still
// grow takes one factor more, and every group after it the least, one.
bool next_shape(Shape& shape) {
    std::int8_t sizes[MAX_FACTORS];
    group_sizes(shape, sizes);
    for (int k = shape.factors - 2; k >= 0; --k) {
        if (shape.left[k] + 1 < sizes[k]) {
            ++shape.left[k];
            for (int after = k + 1; after + 1 < shape.factors; ++after) shape.left[after] = 1;
            return true;
        }
    }
    return false;
}

std::int32_t rank_of(const Shape& shape) {
    int at = 0;
    return static_cast<std::int32_t>(rank_subtree(shape, shape.factors, at));
}

Shape unrank(int factors, std::int32_t index) {
    Shape shape{};
    shape.factors = factors;
    int at = 0;
    unrank_subtree(shape, factors, index, at);
    return shape;
}

int spell(const Shape& shape, char* out) {
    int at = 0;
    const int written = spell_subtree(shape, shape.factors, at, out, 0);
    out[written] = '\0';
    return written;
}

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool is_factor(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

ParsedShape refused(int position, const char* problem) { return ParsedShape{false, Shape{}, position, problem}; }

}  // namespace

// One pass with a stack of the groups still open: each holds its position in
// the preorder and the factors of its operands so far, so that a group's left
// size is known when its first operand closes.
ParsedShape parse_shape(const char* text) {
    struct Open {
        int group;     // preorder position
        int operands;  // 0, 1 or 2 so far
        int factors;   // in its first operand, once that is complete
        int total;     // in the operands so far
        int position;  // of its "(" in the text, 1-based
    };
    Open open[MAX_FACTORS];
    int depth = 0;
    int groups = 0;
    int factors = 0;
    bool complete = false;  // the whole product has been read
    Shape shape{};
    int position = 0;

    // An operand of `size` factors has just ended: it is the next operand of
    // the innermost open group, or the whole product.
    const auto operand_ends = [&](int size) -> const char* {
        if (depth == 0) {
            if (complete) return "a second product after the first";
            complete = true;
            return nullptr;
        }
        Open& group = open[depth - 1];
        if (group.operands == 2) return "a third operand in a group";
        if (group.operands == 0) {
            group.factors = size;
            shape.left[group.group] = static_cast<std::int8_t>(size);
        }
        ++group.operands;
        group.total += size;
        return nullptr;
    };

    for (const char* c = text; *c != '\0'; ++c) {
        ++position;
        if (is_blank(*c)) continue;
        if (complete) return refused(position, "text after the whole product");
        if (*c == '(') {
            if (groups == MAX_FACTORS - 1) return refused(position, "more than 20 factors");
            open[depth++] = Open{groups++, 0, 0, 0, position};
        } else if (*c == ')') {
            if (depth == 0) return refused(position, "unbalanced");
            if (open[depth - 1].operands < 2) return refused(position, "a group of fewer than two operands");
            const int size = open[--depth].total;
            if (const char* problem = operand_ends(size)) return refused(position, problem);
        } else if (is_factor(*c)) {
            if (++factors > MAX_FACTORS) return refused(position, "more than 20 factors");
            if (const char* problem = operand_ends(1)) return refused(position, problem);
        } else {
            return refused(position, "not a bracket or a letter");
        }
    }
    if (depth > 0) return refused(open[depth - 1].position, "unbalanced");
    if (!complete) return refused(position + 1, "no factors");
    shape.factors = factors;
    return ParsedShape{true, shape, 0, nullptr};
}

}  // namespace bracket
