/*
 * Answers one question about two bracketings or about one size, as text. The entry function looks
 * for a question option in argv, checks the rest of the command line against what that option
 * takes, and passes the operands to one of two answering functions, which compute through
 * bracket_core and print. Each refusal made here goes to standard error and comes back as
 * USAGE_STATUS before anything is written to standard output. The program name and usage text are
 * shared by the helpers at file level, so the entry function sets them before anything can refuse.
 */
#include "order_queries.h"

#include "arguments.h"
#include "bracket_core.h"
#include "standard_output.h"

#include <cstdio>
#include <cstring>

namespace {

enum class Query { none, distance, compare, meet, join, diameter, intervals };

struct QueryName {
    const char* option;
    Query query;
    bool takes_two;  // two bracketings; else a size, from --factors
};

// The option text is both what argv is matched against and what messages quote. takes_two chooses
// which operand checks and which answering function a question gets, so a new row also needs its
// case in answer_two or its branch in answer_size.
constexpr QueryName QUERIES[] = {
    {"--distance", Query::distance, true}, {"--compare", Query::compare, true},
    {"--meet", Query::meet, true},         {"--join", Query::join, true},
    {"--diameter", Query::diameter, false}, {"--intervals", Query::intervals, false},
};

// Pointers to the strings of the current answer_order_query call, not copies: they must stay valid
// while a refusal can still be printed.
const char* program_name = "";
const char* usage_text = "";

// Returns the status instead of ending the process, so a caller can refuse and leave in one
// statement.
int refuse(const char* why) {
    std::fprintf(stderr, "%s: %s\n%s", program_name, why, usage_text);
    return USAGE_STATUS;
}

// On failure shape is left untouched, status is set for the caller to return, and the message
// names the option and the position in the text; the usage is not repeated here.
bool read_bracketing(const char* option, const char* text, bracket::Shape& shape, int& status) {
    const bracket::ParsedShape parsed = bracket::parse_shape(text);
    if (parsed.ok) {
        shape = parsed.shape;
        return true;
    }
    std::fprintf(stderr, "%s: %s: not a bracketing: %s at character %d\n", program_name, option, parsed.problem,
                 parsed.position);
    status = USAGE_STATUS;
    return false;
}

// Writes no newline, because callers go on with a flip, a relation sign or a second bracketing on
// the same line. The extra character in the buffer is for the terminating null that fputs needs.
void put_bracketing(const bracket::Shape& shape) {
    char text[bracket::MAX_TEXT + 1];
    bracket::spell(shape, text);
    std::fputs(text, stdout);
}

// The path a line a bracketing: the first alone, then each with the
// diagonal its flip removed and the one it added, and the rewrite read from
// the line before to this one.
void put_path(const bracket::FlipPath& path) {
    put_bracketing(path.steps[0]);
    std::putchar('\n');
    // A path of length flips has length + 1 bracketings: flip k leads from steps[k] to steps[k +
    // 1]. With length 0, when both ends are equal, only the first line is printed.
    for (int k = 0; k < path.length; ++k) {
        put_bracketing(path.steps[k + 1]);
        std::printf(" %d-%d %d-%d %s\n", path.removed[k].low, path.removed[k].high, path.added[k].low,
                    path.added[k].high, path.upward[k] ? "((A B) C) -> (A (B C))" : "(A (B C)) -> ((A B) C)");
    }
}

// Only 1 takes the singular, so a distance of 0 reads "0 flips".
const char* flips(int n) { return n == 1 ? "flip" : "flips"; }

// The sizes are compared first, since distance, order, meet and join are only asked between
// bracketings of one size. After that a.factors stands for both.
int answer_two(Query query, const char* option, const bracket::Shape& a, const bracket::Shape& b) {
    if (a.factors != b.factors) {
        char why[128];
        std::snprintf(why, sizeof why, "%s takes two bracketings of one size, not of %d and %d factors", option,
                      a.factors, b.factors);
        return refuse(why);
    }
    switch (query) {
        case Query::distance: {
            // The limit is tested before the search starts and before any output, so a size that
            // is too large costs nothing and leaves standard output empty.
            if (a.factors > bracket::DISTANCE_MOST_FACTORS) {
                char why[128];
                std::snprintf(why, sizeof why, "--distance searches up to %d factors, not %d",
                              bracket::DISTANCE_MOST_FACTORS, a.factors);
                return refuse(why);
            }
            bracket::FlipPath path{};
            bracket::shortest_flip_path(a, b, path);
            std::printf("distance: %d %s\n", path.length, flips(path.length));
            put_path(path);
            break;
        }
        case Query::compare: {
            // The order is partial, so two bracketings may stand neither way; that case prints one
            // word without them. Otherwise the sign reads from a to b: "a < b" when a is below,
            // and " = " is what remains once below and above are ruled out.
            const bracket::TamariRelation r = bracket::compare_tamari(a, b);
            if (r == bracket::TamariRelation::incomparable) {
                std::puts("incomparable");
                break;
            }
            put_bracketing(a);
            std::fputs(r == bracket::TamariRelation::below ? " < " : r == bracket::TamariRelation::above ? " > " : " = ",
                       stdout);
            put_bracketing(b);
            std::putchar('\n');
            break;
        }
        case Query::meet:
        case Query::join:
            put_bracketing(query == Query::meet ? bracket::tamari_meet(a, b) : bracket::tamari_join(a, b));
            std::putchar('\n');
            break;
        default:
            break;
    }
    return 0;
}

// Handles diameter first and takes any other query as intervals, so the caller must pass only
// questions whose takes_two is false.
int answer_size(Query query, int factors) {
    if (query == Query::diameter) {
        if (factors > bracket::DIAMETER_MOST_FACTORS) {
            char why[96];
            std::snprintf(why, sizeof why, "--diameter searches up to %d factors, not %d", bracket::DIAMETER_MOST_FACTORS,
                          factors);
            return refuse(why);
        }
        const bracket::FlipDiameter d = bracket::flip_diameter(factors);
        bracket::FlipPath path{};
        // flip_diameter gives the distance and two bracketings that far apart, but no path, so a
        // shortest path between them is searched separately for printing.
        bracket::shortest_flip_path(d.from, d.to, path);
        std::printf("diameter of %d %s: %d %s, between the first and the last of this path\n", factors,
                    factors == 1 ? "factor" : "factors", d.distance, flips(d.distance));
        put_path(path);
        return 0;
    }
    if (factors > bracket::INTERVALS_MOST_FACTORS) {
        char why[96];
        std::snprintf(why, sizeof why, "--intervals counts up to %d factors, not %d", bracket::INTERVALS_MOST_FACTORS,
                      factors);
        return refuse(why);
    }
    // The cast makes the argument match %lld whatever integer type the count has.
    std::printf("intervals of %d %s: %lld pairs a <= b\n", factors, factors == 1 ? "factor" : "factors",
                static_cast<long long>(bracket::count_tamari_intervals(factors)));
    return 0;
}

}  // namespace

int answer_order_query(int argc, char** argv, const char* program, const char* usage) {
    program_name = program;
    usage_text = usage;
    const QueryName* asked = nullptr;
    // Every argument is compared, operands included, so a second question option is refused
    // wherever it stands, and so is the same one given twice.
    for (int i = 1; i < argc; ++i) {
        for (const QueryName& q : QUERIES) {
            if (std::strcmp(argv[i], q.option) != 0) continue;
            if (asked != nullptr) {
                char why[96];
                std::snprintf(why, sizeof why, "%s and %s: one question at a time", asked->option, q.option);
                return refuse(why);
            }
            asked = &q;
        }
    }
    // Leaves before the --factors option is read, so a command line without a question goes back
    // to the caller unexamined.
    if (asked == nullptr) return -1;
    // A result of 0 is taken below as no --factors given. The later test for argc == 2 accepts
    // "--diameter --factors N" only if this call has taken the option and its value out of argv.
    const int factors = take_factors_option(argc, argv, program, usage);
    if (asked->takes_two) {
        if (factors != 0) {
            char why[96];
            std::snprintf(why, sizeof why, "%s takes two bracketings, not --factors", asked->option);
            return refuse(why);
        }
        // Four arguments are the program, the option and two bracketings. The option must come
        // first, so "A --meet B" is refused although the scan found it.
        if (argc != 4 || std::strcmp(argv[1], asked->option) != 0) {
            char why[96];
            std::snprintf(why, sizeof why, "%s takes two bracketings, and nothing else", asked->option);
            return refuse(why);
        }
        bracket::Shape a{}, b{};
        int status = 0;
        // The second text is not read when the first fails, so at most one message is printed.
        if (!read_bracketing(asked->option, argv[2], a, status) || !read_bracketing(asked->option, argv[3], b, status)) {
            return status;
        }
        const int answered = answer_two(asked->query, asked->option, a, b);
        // Only a successful answer has written to standard output, so only then is it finished.
        if (answered == 0) finish_standard_output(program);
        return answered;
    }
    if (factors == 0 || argc != 2) {
        char why[96];
        std::snprintf(why, sizeof why, "%s takes --factors N, and nothing else", asked->option);
        return refuse(why);
    }
    const int answered = answer_size(asked->query, factors);
    if (answered == 0) finish_standard_output(program);
    return answered;
}
