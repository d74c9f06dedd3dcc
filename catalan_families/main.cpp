// catalan_families: every bracketing of N factors and its objects in the
// other Catalan families, a row each, streamed; or one object of any family
// converted to all the others.
#include "arguments.h"
#include "families_listing.h"
#include "progress.h"
#include "standard_output.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* PROGRAM = "catalan_families";
constexpr const char* USAGE =
    "usage: catalan_families --factors N [--tsv]\n"
    "       catalan_families --from FAMILY VALUE [--tsv]\n"
    "Writes every bracketing of N factors (1 to 20) in the order of the other programs, a row\n"
    "each: its rank (from 0), the bracketing, the diagonals of its triangulation, its binary\n"
    "tree, Dyck path, non-crossing matching, 231-avoiding permutation and plane tree. With\n"
    "--from, one object of FAMILY (bracketing, diagonals, binary_tree, dyck_path, matching,\n"
    "permutation or plane_tree) and its row; a value that is none is refused, saying where.\n"
    "--tsv writes tab-separated values under a header line instead of \" | \" between them.\n"
    "Examples: catalan_families --factors 4; catalan_families --from dyck_path UUDUDD.\n"
    "On a terminal a run of more than a second shows how far it is on standard error.\n";

// Both texts go to standard error, leaving standard output to the rows. It never returns, so
// callers may rely on what they checked.
[[noreturn]] void refuse(const char* why) {
    std::fprintf(stderr, "%s: %s\n%s", PROGRAM, why, USAGE);
    std::exit(USAGE_STATUS);
}

TextWriter out;

// Walks shape and rank together from the first bracketing, so g serves as the rank without calling
// rank_of, and only one shape is held at a time.
int list_all(int factors, RowFormat format) {
    out.out = stdout;
    write_header(out, format);
    const std::int32_t count = bracket::bracketing_count(factors);
    char doing[64];
    std::snprintf(doing, sizeof doing, "families of %d factors", factors);
    Progress progress;
    begin_progress(progress, PROGRAM, doing, "bracketings", count);
    bracket::Shape shape = bracket::first_shape(factors);
    for (std::int32_t g = 0; g < count; ++g, bracket::next_shape(shape)) {
        write_row(out, format, shape, g);
        // g counts from 0, so g + 1 is the number of rows written and the last report equals
        // count.
        report_progress(progress, g + 1);
    }
    end_progress(progress);
    drain(out);
    finish_standard_output(PROGRAM);
    return 0;
}

// An unknown family ends in refuse with the usage text, a bad value in a message of its own that
// points at the fault. The header waits for both checks, so a refused conversion writes no rows.
int convert_one(const char* family_name, const char* value, RowFormat format) {
    bracket::Family family{};
    if (!bracket::family_of_name(family_name, family)) {
        char why[160];
        std::snprintf(why, sizeof why, "--from takes a family, not '%.40s'", family_name);
        refuse(why);
    }
    const bracket::FamilyReading reading = bracket::read_family(family, value);
    if (!reading.ok) {
        // The text around the fault, not all of a long argument.
        const int at = reading.position - 1;
        // position counts from 1, at from 0. The excerpt starts up to 20 characters before the
        // fault and shows at most 40: with 100 characters and position 51, at is 50, from 30 and
        // shown 40, so characters 31 to 70 appear with dots on both sides. An empty value has
        // shown 0 and drops the quotes.
        const int length = static_cast<int>(std::strlen(value));
        const int from = at > 20 ? at - 20 : 0;
        const int shown = (length - from) > 40 ? 40 : length - from;
        // The precision is held at 0 or more because printf takes a negative one as none given and
        // would print on to the end of the string.
        std::fprintf(stderr, "%s: not a %s: %s at character %d%s%s%.*s%s\n", PROGRAM, family_name, reading.problem,
                     reading.position, shown > 0 ? ", in '" : "", from > 0 ? "..." : "", shown > 0 ? shown : 0,
                     value + from, shown > 0 ? (from + shown < length ? "...'" : "'") : "");
        return USAGE_STATUS;
    }
    out.out = stdout;
    write_header(out, format);
    write_row(out, format, reading.shape, bracket::rank_of(reading.shape));
    drain(out);
    finish_standard_output(PROGRAM);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    answer_help_or_version(argc, argv, PROGRAM, USAGE);
    // 0 stands for no --factors. The loop below would refuse that option as unknown, so it has to
    // be taken out of argv here.
    const int factors = take_factors_option(argc, argv, PROGRAM, USAGE);
    RowFormat format = RowFormat::text;
    const char* from = nullptr;
    const char* value = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--tsv") == 0) {
            if (format == RowFormat::tsv) refuse("--tsv given twice");
            format = RowFormat::tsv;
        } else if (std::strcmp(argv[i], "--from") == 0) {
            if (from != nullptr) refuse("--from given twice");
            // With --from at i, the value sits at i + 2, which must be below argc. Both words are
            // taken as they stand, so neither is read as an option.
            if (i + 2 >= argc) refuse("--from takes a family and a value");
            from = argv[++i];
            value = argv[++i];
        } else {
            char why[160];
            std::snprintf(why, sizeof why, "unknown argument '%.60s'", argv[i]);
            refuse(why);
        }
    }
    // Checked after the loop, so the options may come in any order.
    if (from != nullptr && factors != 0) refuse("--from and --factors do not go together: the value has its size");
    if (from != nullptr) return convert_one(from, value, format);
    if (factors == 0) refuse("--factors N or --from FAMILY VALUE is needed");
    return list_all(factors, format);
}
