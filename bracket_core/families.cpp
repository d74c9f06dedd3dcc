/*
 * Turns a Shape into seven kinds of text and reads each kind back into a Shape. The writers walk
 * the preorder list of left sizes recursively, sharing one cursor `at`, and the readers fill the
 * same list in the same order. Dyck path, plane tree and matching all go through one array of up
 * and down steps, while the others have walks of their own. The routines that rebuild a shape from
 * steps or from a permutation check nothing themselves, so a reader has to finish its checks
 * before calling them. Refused text comes back with a 1-based position and a message.
 */
#include "families.h"

#include "flips.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace bracket {

namespace {

// Indexed by the value of a Family, in both directions, so the order here must be that of the
// enumerators. An entry left out at the end would be a null pointer, which family_of_name would
// hand to strcmp.
constexpr const char* NAMES[FAMILY_COUNT] = {"bracketing", "diagonals", "binary_tree", "dyck_path",
                                             "matching",   "permutation", "plane_tree"};

// The most products a bracketing here has, and so the longest Dyck path.
constexpr int MOST_PRODUCTS = MAX_FACTORS - 1;
// Each product gives one U and one D, so 20 factors mean 19 products and 38 steps.
constexpr int MOST_STEPS = 2 * MOST_PRODUCTS;

// ---------------------------------------------------------------------------
// Writing

struct Writer {
    // Belongs to the caller, who must supply room for the whole text and its closing zero; `put`
    // only counts characters, and the zero is added by whoever finishes the text.
    char* out;
    int used;
    void put(char c) { out[used++] = c; }
    // 0 to 99: the vertex, point and place numbers of up to twenty factors.
    void put_number(int n) {
        if (n >= 10) put(static_cast<char>('0' + n / 10));
        put(static_cast<char>('0' + n % 10));
    }
};

// Each call takes its left size and moves `at` on before it recurses, so once the left operand is
// written the cursor stands at the right operand's first group. A single factor uses no group.
// Left sizes 1, 1, which is (x(xx)), give [.,[.,.]].
void binary_tree_of(const Shape& shape, int size, int& at, Writer& w) {
    if (size == 1) {
        w.put('.');
        return;
    }
    const int left = shape.left[at++];
    w.put('[');
    binary_tree_of(shape, left, at, w);
    w.put(',');
    binary_tree_of(shape, size - left, at, w);
    w.put(']');
}

// U as true, D as false; returns the steps written.
int steps_of(const Shape& shape, int size, int& at, bool* steps, int written) {
    if (size == 1) return written;
    // The left operand's steps go between this group's U and D, and the right operand's follow the
    // D. Left sizes 2, 1, which is ((xx)x), give U, then UD, then D, so UUDD; sizes 1, 1 give
    // UDUD.
    const int left = shape.left[at++];
    steps[written++] = true;
    written = steps_of(shape, left, at, steps, written);
    steps[written++] = false;
    return steps_of(shape, size - left, at, steps, written);
}

int dyck_steps(const Shape& shape, bool* steps) {
    int at = 0;
    return steps_of(shape, shape.factors, at, steps, 0);
}

// Each product's number in order (left operand, the product, right operand),
// by its place in the preorder.
void number_in_order(const Shape& shape, int size, int& at, int& counter, int* numbers) {
    if (size == 1) return;
    // The place is taken before the left operand moves `at` on, but the number is given only after
    // that operand has been numbered. In ((xx)x) the outer product has place 0 and number 2, the
    // inner one place 1 and number 1, so `numbers` holds 2 1.
    const int p = at++;
    const int left = shape.left[p];
    number_in_order(shape, left, at, counter, numbers);
    numbers[p] = ++counter;
    number_in_order(shape, size - left, at, counter, numbers);
}

// Each group spanning factors i to j closes the chord from vertex i to
// j + 1 (mod the vertex count); the whole product's is a side, and so is
// each factor's.
int group_chords(const Shape& shape, int size, int first, int& at, Chord* chords, int count) {
    if (size == 1) return count;
    const int left = shape.left[at++];
    // `at` has just been advanced, so it is 1 only for the whole product, whose side is left out
    // this way. In ((xx)(xx)) the first pair gives 1-3; the second starts at factor 3 and ends at
    // (3 + 2) % 5 = 0, which chord() puts in order as 0-3.
    if (at > 1) chords[count++] = chord(first, (first + size) % vertices_of(shape.factors));
    count = group_chords(shape, left, first, at, chords, count);
    return group_chords(shape, size - left, first + left, at, chords, count);
}

void write_diagonals(const Shape& shape, Writer& w) {
    Chord chords[MAX_FACTORS];
    int at = 0;
    const int count = group_chords(shape, shape.factors, 1, at, chords, 0);
    // By their first vertex, then their second: a few, sorted in place.
    for (int k = 1; k < count; ++k) {
        // Preorder is not the written order, because a chord that wraps round to vertex 0 can come
        // late: ((xx)(xx)) collects 1-3 before 0-3. Everything before k is already sorted, so the
        // first smaller neighbour ends the search.
        for (int m = k; m > 0; --m) {
            const Chord a = chords[m - 1], b = chords[m];
            if (a.low < b.low || (a.low == b.low && a.high < b.high)) break;
            chords[m - 1] = b;
            chords[m] = a;
        }
    }
    for (int k = 0; k < count; ++k) {
        if (k > 0) w.put(' ');
        w.put_number(chords[k].low);
        w.put('-');
        w.put_number(chords[k].high);
    }
}

// ---------------------------------------------------------------------------
// Reading

FamilyReading refused(int position, const char* problem) {
    FamilyReading r{};
    r.position = position;
    // The message is copied into the result's own buffer, cut to fit and always ended with a zero,
    // so the result does not depend on how long the argument lives.
    std::snprintf(r.problem, sizeof r.problem, "%s", problem);
    return r;
}

// The attribute lets the compiler check the values against the format: the format is parameter 2
// and its values start at parameter 3.
__attribute__((format(printf, 2, 3))) FamilyReading refused_with(int position, const char* format, ...) {
    FamilyReading r{};
    r.position = position;
    va_list values;
    va_start(values, format);
    std::vsnprintf(r.problem, sizeof r.problem, format, values);
    va_end(values);
    return r;
}

FamilyReading accepted(const Shape& shape) {
    FamilyReading r{};
    r.ok = true;
    r.shape = shape;
    return r;
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The groups of the operand whose path is steps[from, to), balanced, at
// preorder position `at` on; returns its factors.
int operand_of_steps(const bool* steps, int from, int to, Shape& shape, int& at) {
    // No steps at all stand for a single factor, which has no group and leaves `at` alone.
    if (from == to) return 1;
    // `close` is the D that first brings the path back to its start, the partner of the U at
    // `from`. For UUDDUD from 0 to 6 the depths run 1, 2, 1, 0, so close is 3; the left operand is
    // steps 1 to 2, the right one steps 4 to 5, each of two factors, and the shape is ((xx)(xx)).
    int depth = 0, close = from;
    for (int k = from; k < to; ++k) {
        depth += steps[k] ? 1 : -1;
        if (depth == 0) {
            close = k;
            break;
        }
    }
    // The place must be reserved before the recursion moves `at` past the groups of both operands;
    // its value is known only afterwards.
    const int p = at++;
    const int left = operand_of_steps(steps, from + 1, close, shape, at);
    const int right = operand_of_steps(steps, close + 1, to, shape, at);
    shape.left[p] = static_cast<std::int8_t>(left);
    return left + right;
}

// A path known to be a Dyck path.
Shape shape_of_steps(const bool* steps, int count) {
    Shape shape{};
    int at = 0;
    shape.factors = operand_of_steps(steps, 0, count, shape, at);
    return shape;
}

// Checks a path of U (true) and D steps; `places` gives each step's
// character in the text, for the message.
FamilyReading read_steps(const bool* steps, const int* places, int count, int end) {
    int depth = 0, ups = 0;
    for (int k = 0; k < count; ++k) {
        depth += steps[k] ? 1 : -1;
        ups += steps[k] ? 1 : 0;
        // Stops at the first D without an open U. Past this loop the only imbalance left is too
        // many U, which no single step is to blame for, so that message points at the end of the
        // text.
        if (depth < 0) return refused_with(places[k], "the path goes below its start at step %d", k + 1);
    }
    if (depth != 0) return refused_with(end, "unequal numbers of U and D: %d U, %d D", ups, count - ups);
    return accepted(shape_of_steps(steps, count));
}

FamilyReading read_dyck_path(const char* text) {
    bool steps[MOST_STEPS];
    // Blanks are skipped, so a step's number and its character differ: in "U D" step 2 is
    // character 3.
    int places[MOST_STEPS];
    int count = 0, position = 0;
    for (const char* c = text; *c != '\0'; ++c) {
        ++position;
        if (is_blank(*c)) continue;
        if (*c != 'U' && *c != 'D') return refused(position, "not a step U or D");
        if (count == MOST_STEPS) return refused_with(position, "more than %d steps, the most that %d factors have", MOST_STEPS, MAX_FACTORS);
        places[count] = position;
        steps[count++] = *c == 'U';
    }
    // Text without steps passes as the path of a single factor.
    return read_steps(steps, places, count, position + 1);
}

FamilyReading read_plane_tree(const char* text) {
    // Balanced brackets under one root are a Dyck path by themselves.
    bool steps[MOST_STEPS];
    int count = 0, position = 0, depth = 0;
    // `rooted` tells text without brackets from a root that is still open, and `ended` refuses
    // anything but blanks after the root closes, such as the second tree in "()()".
    bool rooted = false, ended = false;
    for (const char* c = text; *c != '\0'; ++c) {
        ++position;
        if (is_blank(*c)) continue;
        if (ended) return refused(position, "text after the root's last bracket");
        if (*c == '(') {
            // The root's own brackets are not steps, so the first "(" is dropped here and its ")"
            // below. "(()())" leaves UDUD, which is (x(xx)).
            if (depth++ == 0) {
                rooted = true;
                continue;
            }
            if (count == MOST_STEPS) return refused_with(position, "more than %d nodes", MAX_FACTORS);
            steps[count++] = true;
        } else if (*c == ')') {
            // Text after a closed root was refused above, so depth 0 here means a ")" before any
            // root.
            if (depth == 0) return refused(position, "unbalanced");
            if (--depth == 0) {
                ended = true;
                continue;
            }
            steps[count++] = false;
        } else {
            return refused(position, "not a bracket");
        }
    }
    if (!rooted) return refused(position + 1, "no root");
    if (depth > 0) return refused(position + 1, "unbalanced");
    // Between the root's brackets the depth stays at 1 or more, so the steps kept never go below
    // their start, and the closed root makes them balanced. That is what shape_of_steps relies on.
    return accepted(shape_of_steps(steps, count));
}

struct TreeReader {
    const char* text;
    int at;  // 0-based character
    Shape shape;
    // Nodes opened so far, and so the preorder place of the next one.
    int group;
    const char* problem;

    void skip_blanks() {
        while (is_blank(text[at])) ++at;
    }

    bool expect(char c) {
        skip_blanks();
        // At the end of the text this compares with the closing zero and fails, so `at` never
        // moves past it.
        if (text[at] != c) {
            problem = c == ',' ? "a comma expected" : c == ']' ? "a ] expected" : "unexpected character";
            return false;
        }
        ++at;
        return true;
    }

    // The factors of the subtree read, or 0 when it goes wrong.
    int subtree() {
        skip_blanks();
        if (text[at] == '.') {
            ++at;
            return 1;
        }
        if (text[at] != '[') {
            problem = text[at] == '\0' ? "the tree ends early" : "not . or [";
            return 0;
        }
        ++at;
        if (group == MOST_PRODUCTS) {
            problem = "more than 19 nodes";
            return 0;
        }
        // The place is taken when the node opens, before its subtrees take theirs. In "[.,[.,.]]"
        // the outer node has place 0 and the inner one place 1; the inner returns 2, the outer
        // stores left size 1 and returns 3.
        const int p = group++;
        const int left = subtree();
        // A failed subtree must return before `expect` runs, which could otherwise replace the
        // first `problem` with a later one.
        if (left == 0 || !expect(',')) return 0;
        const int right = subtree();
        if (right == 0 || !expect(']')) return 0;
        shape.left[p] = static_cast<std::int8_t>(left);
        return left + right;
    }
};

FamilyReading read_binary_tree(const char* text) {
    TreeReader reader{text, 0, {}, 0, nullptr};
    const int factors = reader.subtree();
    // A failure leaves `at` where reading stopped, counted from 0, while messages count from 1.
    if (factors == 0) return refused(reader.at + 1, reader.problem);
    reader.skip_blanks();
    if (text[reader.at] != '\0') return refused(reader.at + 1, "text after the whole tree");
    reader.shape.factors = factors;
    return accepted(reader.shape);
}

// Reads whole numbers apart by blanks, or "a-b" pairs when `pairs`; each
// number's character position kept for the messages.
struct NumberList {
    int count;
    // Holds 42 numbers, more than the 38 of the largest matching, so a list slightly too long
    // still reaches the caller's own, more exact message.
    int values[2 * MAX_FACTORS + 2];
    int places[2 * MAX_FACTORS + 2];
};

// Returns 0 when read, else the 1-based position of the fault (`why` says it).
int read_numbers(const char* text, bool pairs, NumberList& list, const char*& why) {
    list.count = 0;
    int i = 0;
    const int capacity = static_cast<int>(sizeof list.values / sizeof list.values[0]);
    for (;;) {
        while (is_blank(text[i])) ++i;
        if (text[i] == '\0') return 0;
        // With `pairs` both halves must be read for the call to succeed, so callers can rely on an
        // even count. Blanks are not skipped inside a pair: "1 -2" is refused at the blank.
        for (int half = 0; half < (pairs ? 2 : 1); ++half) {
            if (text[i] < '0' || text[i] > '9') {
                why = pairs ? (half == 0 ? "not a pair a-b" : "a number expected after -") : "not a number";
                return i + 1;
            }
            if (list.count == capacity) {
                why = "too many numbers";
                return i + 1;
            }
            int value = 0;
            const int start = i;
            while (text[i] >= '0' && text[i] <= '9') {
                value = value * 10 + (text[i] - '0');
                // Checked after every digit, so a long run of digits is refused before `value` can
                // overflow an int.
                if (value > 999) {
                    why = "a number too large";
                    return start + 1;
                }
                ++i;
            }
            list.values[list.count] = value;
            list.places[list.count++] = start + 1;
            if (pairs && half == 0) {
                if (text[i] != '-') {
                    why = "a - expected inside the pair";
                    return i + 1;
                }
                ++i;
            }
        }
        if (text[i] != '\0' && !is_blank(text[i])) {
            why = "a blank expected between the parts";
            return i + 1;
        }
    }
}

FamilyReading read_matching(const char* text) {
    NumberList list;
    const char* why = nullptr;
    if (const int at = read_numbers(text, true, list, why)) return refused(at, why);
    const int pairs = list.count / 2;
    if (pairs > MOST_PRODUCTS) return refused_with(1, "more than %d pairs, the most that %d factors have", MOST_PRODUCTS, MAX_FACTORS);
    const int points = 2 * pairs;
    int seen[2 * MAX_FACTORS + 2] = {};
    for (int k = 0; k < list.count; ++k) {
        const int v = list.values[k];
        // With 2 * pairs numbers, all within 1..points and none repeated, each point occurs
        // exactly once. That is why the loop further down fills every step and leaves none unset.
        if (v < 1 || v > points) return refused_with(list.places[k], "%d is not a point of 1..%d", v, points);
        if (seen[v] != 0) return refused_with(list.places[k], "%d is in two pairs", v);
        seen[v] = k + 1;
    }
    for (int k = 0; k < pairs; ++k) {
        const int a = list.values[2 * k], b = list.values[2 * k + 1];
        // The two points cannot be equal, since a repeated point was refused above.
        if (a > b) return refused_with(list.places[2 * k], "pair %d-%d: the smaller point first", a, b);
        for (int m = 0; m < k; ++m) {
            const int c = list.values[2 * m], d = list.values[2 * m + 1];
            // Two pairs cross when exactly one end of one lies inside the other. The check is
            // needed because steps keep only which points open and which close: 1-3 2-4 would give
            // UUDD, the same as 1-4 2-3, and be read as that matching.
            const bool cross = (c < a && a < d && d < b) || (a < c && c < b && b < d);
            if (cross) return refused_with(list.places[2 * k], "pairs %d-%d and %d-%d cross", c, d, a, b);
        }
    }
    bool steps[MOST_STEPS];
    int places[MOST_STEPS];
    for (int k = 0; k < pairs; ++k) {
        const int a = list.values[2 * k], b = list.values[2 * k + 1];
        // Points count from 1 and steps from 0. Each pair sets its own two places, so the pairs
        // may come in any order.
        steps[a - 1] = true;
        steps[b - 1] = false;
        places[a - 1] = list.places[2 * k];
        places[b - 1] = list.places[2 * k + 1];
    }
    // Non-crossing pairs, each opened before it closes, give a Dyck path.
    return read_steps(steps, places, points, static_cast<int>(std::strlen(text)) + 1);
}

int permutation_operand(const int* values, int from, int to, Shape& shape, int& at) {
    if (from == to) return 1;
    const int p = at++;
    // The first value is this product's number. The run of smaller values after it is the left
    // operand, and the rest is the right one. In 2 1 3 the split falls before the 3, leaving one
    // value and so two factors on each side: ((xx)(xx)).
    int split = from + 1;
    while (split < to && values[split] < values[from]) ++split;
    const int left = permutation_operand(values, from + 1, split, shape, at);
    const int right = permutation_operand(values, split, to, shape, at);
    shape.left[p] = static_cast<std::int8_t>(left);
    return left + right;
}

FamilyReading read_permutation(const char* text) {
    NumberList list;
    const char* why = nullptr;
    if (const int at = read_numbers(text, false, list, why)) return refused(at, why);
    const int n = list.count;
    if (n > MOST_PRODUCTS) return refused_with(1, "more than %d numbers, the most that %d factors have", MOST_PRODUCTS, MAX_FACTORS);
    bool seen[2 * MAX_FACTORS + 2] = {};
    for (int k = 0; k < n; ++k) {
        const int v = list.values[k];
        if (v < 1 || v > n) return refused_with(list.places[k], "not a permutation of 1..%d: %d", n, v);
        if (seen[v]) return refused_with(list.places[k], "not a permutation of 1..%d: %d twice", n, v);
        seen[v] = true;
    }
    // Looks for a value followed by a larger and later by a smaller one. Splitting at the first
    // larger value would put that smaller one on the wrong side: 2 3 1 would be read as the shape
    // that is written 1 3 2. With at most 19 numbers three nested loops cost little.
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            if (list.values[j] <= list.values[i]) continue;
            for (int k = j + 1; k < n; ++k) {
                if (list.values[k] < list.values[i]) {
                    return refused_with(list.places[i], "the pattern 2 3 1 at places %d, %d and %d", i + 1, j + 1, k + 1);
                }
            }
        }
    }
    Shape shape{};
    int at = 0;
    shape.factors = permutation_operand(list.values, 0, n, shape, at);
    return accepted(shape);
}

FamilyReading read_diagonals(const char* text) {
    NumberList list;
    const char* why = nullptr;
    if (const int at = read_numbers(text, true, list, why)) return refused(at, why);
    const int count = list.count / 2;
    // A polygon of f + 1 vertices is cut into triangles by f - 2 diagonals, so their number alone
    // fixes the factors. Empty text reads as two factors, a triangle.
    const int factors = count + 2;
    if (factors > MAX_FACTORS) return refused_with(1, "more than %d diagonals, the most that %d factors have", MAX_FACTORS - 2, MAX_FACTORS);
    const int vertices = vertices_of(factors);
    Triangulation t{factors, {}};
    for (int k = 0; k < count; ++k) {
        const int i = list.values[2 * k], j = list.values[2 * k + 1];
        const int place = list.places[2 * k];
        if (i >= j) return refused_with(place, "diagonal %d-%d: the smaller vertex first", i, j);
        // Checking j is enough, as i is smaller. It has to come before chord_bit, whose bit number
        // is computed from the vertices.
        if (j >= vertices) {
            return refused_with(place, "too few diagonals for vertex %d: %d of them make a polygon of %d vertices", j, count,
                           vertices);
        }
        if (is_side(Chord{i, j}, factors)) return refused_with(place, "%d-%d is a side of the polygon, not a diagonal", i, j);
        if (has_diagonal(t, {i, j})) return refused_with(place, "%d-%d twice", i, j);
        for (int m = 0; m < k; ++m) {
            const int a = list.values[2 * m], b = list.values[2 * m + 1];
            const bool shares = a == i || a == j || b == i || b == j;
            // Diagonals that share a vertex do not cross; otherwise they cross when exactly one of
            // i and j lies strictly between a and b. For 0-2 and 1-3, vertex 1 lies between and 3
            // does not, so they cross.
            const bool cross = !shares && ((a < i && i < b) != (a < j && j < b));
            if (cross) return refused_with(place, "diagonals %d-%d and %d-%d cross", a, b, i, j);
        }
        t.diagonals |= chord_bit({i, j});
    }
    // By now `t` holds f - 2 different diagonals that do not cross, which is a full triangulation.
    return accepted(shape_of(t));
}

FamilyReading read_bracketing(const char* text) {
    const ParsedShape parsed = parse_shape(text);
    if (!parsed.ok) return refused(parsed.position, parsed.problem);
    return accepted(parsed.shape);
}

}  // namespace

const char* family_name(Family family) { return NAMES[static_cast<int>(family)]; }

// The name must match exactly, case included; `family` is left untouched when the answer is false.
bool family_of_name(const char* name, Family& family) {
    for (int k = 0; k < FAMILY_COUNT; ++k) {
        if (std::strcmp(NAMES[k], name) == 0) {
            family = static_cast<Family>(k);
            return true;
        }
    }
    return false;
}

namespace {

void write_steps_as(const bool* steps, int count, Family family, Writer& w) {
    if (family == Family::matching) {
        // For each U, the step of its D. It is known only when the D is reached, yet pairs are
        // written in order of their first point, hence the two passes. UUDD gives partner[0] = 3
        // and partner[1] = 2, written 1-4 2-3.
        int partner[MOST_STEPS];
        int open[MOST_STEPS];
        int depth = 0;
        for (int k = 0; k < count; ++k) {
            if (steps[k]) {
                open[depth++] = k;
            } else {
                partner[open[--depth]] = k;
            }
        }
        for (int k = 0; k < count; ++k) {
            if (!steps[k]) continue;
            // Takes an unused writer for the start of the list, so the writer must come in empty.
            if (w.used > 0) w.put(' ');
            w.put_number(k + 1);
            w.put('-');
            w.put_number(partner[k] + 1);
        }
        return;
    }
    const bool tree = family == Family::plane_tree;
    // The root's brackets are added around the path, so even a single factor, with no steps, gives
    // "()".
    if (tree) w.put('(');
    for (int k = 0; k < count; ++k) w.put(steps[k] ? (tree ? '(' : 'U') : (tree ? ')' : 'D'));
    if (tree) w.put(')');
}

void write_permutation(const Shape& shape, Writer& w) {
    int numbers[MAX_FACTORS];
    int at = 0, counter = 0;
    number_in_order(shape, shape.factors, at, counter, numbers);
    // The numbers are listed by place in the preorder, which puts each product before those of its
    // operands, as permutation_operand expects.
    for (int p = 0; p + 1 < shape.factors; ++p) {
        if (p > 0) w.put(' ');
        w.put_number(numbers[p]);
    }
}

}  // namespace

int write_family(const Shape& shape, Family family, char* out) {
    Writer w{out, 0};
    switch (family) {
        case Family::bracketing:
            // Returns at once because spell writes its own closing zero and `w` has counted
            // nothing.
            return spell(shape, out);
        case Family::diagonals:
            write_diagonals(shape, w);
            break;
        case Family::binary_tree: {
            int at = 0;
            binary_tree_of(shape, shape.factors, at, w);
            break;
        }
        case Family::dyck_path:
        case Family::plane_tree:
        case Family::matching: {
            bool steps[MOST_STEPS];
            // The arguments are evaluated before the call begins, so dyck_steps has filled `steps`
            // by the time it is read.
            write_steps_as(steps, dyck_steps(shape, steps), family, w);
            break;
        }
        case Family::permutation:
            write_permutation(shape, w);
            break;
    }
    out[w.used] = '\0';
    return w.used;
}

// `up` needs room for 2 * (factors - 1) entries, 38 at most; the number written is returned.
int dyck_path_steps(const Shape& shape, bool* up) { return dyck_steps(shape, up); }

// Writes factors - 1 values in preorder, without returning their number.
void permutation_values(const Shape& shape, int* values) {
    int at = 0, counter = 0;
    number_in_order(shape, shape.factors, at, counter, values);
}

void write_families(const Shape& shape, FamilyValues& values) {
    bool steps[MOST_STEPS];
    // Three of the families are written from the same path, so it is worked out once here instead
    // of once for each in write_family.
    const int count = dyck_steps(shape, steps);
    for (int k = 0; k < FAMILY_COUNT; ++k) {
        const Family family = static_cast<Family>(k);
        char* out = values.text[k];
        if (family == Family::dyck_path || family == Family::plane_tree || family == Family::matching) {
            Writer w{out, 0};
            write_steps_as(steps, count, family, w);
            out[w.used] = '\0';
            values.length[k] = w.used;
        } else {
            values.length[k] = write_family(shape, family, out);
        }
    }
}

FamilyReading read_family(Family family, const char* text) {
    switch (family) {
        case Family::bracketing: return read_bracketing(text);
        case Family::diagonals: return read_diagonals(text);
        case Family::binary_tree: return read_binary_tree(text);
        case Family::dyck_path: return read_dyck_path(text);
        case Family::matching: return read_matching(text);
        case Family::permutation: return read_permutation(text);
        case Family::plane_tree: return read_plane_tree(text);
    }
    // Reached only by a value that is none of the enumerators above, for instance one cast from a
    // number.
    return refused(1, "no such family");
}

}  // namespace bracket
