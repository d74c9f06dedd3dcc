// flip_lattice's command line, answered without the display: the usage,
// the listing and the questions of the order (order_queries.h), in text;
// only the pages are left for the program itself.
#include "flip_lattice_program.h"

#include "arguments.h"
#include "flip_listing.h"
#include "order_queries.h"
#include "standard_output.h"

#include <cstdio>

namespace {

constexpr const char* PROGRAM = "flip_lattice";

// The limits (20, 14, 12 and 10 factors) and the counts 14 and 42 are written out by hand, so a
// change to a limit or to a page's size has to be made here as well.
constexpr const char* USAGE =
    "usage: flip_lattice [--list [--factors N] | --help]\n"
    "       flip_lattice --distance A B | --compare A B | --meet A B | --join A B\n"
    "       flip_lattice --diameter --factors N | --intervals --factors N\n"
    "Shows the associativity law ((A B) C) = (A (B C)) as a diagonal flip, on three pages:\n"
    "the 14 bracketings of five factors and the 42 of six factors as triangulated polygons,\n"
    "joined where one flip turns one into the other, and the triangulations of the hexagon\n"
    "and the octagon up to rotation and reflection. Any key, or closing the window, turns\n"
    "the page; after page 3 the program ends. Needs a display and times.ttf in the current\n"
    "directory.\n"
    "  --list  write the flips and the classes as text instead (needs neither)\n"
    "  --factors N  with --list: the flips of N factors (1 to 20) and the classes of the\n"
    "          polygon of N + 1 vertices instead, one bracketing at a time; on a terminal a\n"
    "          run of more than a second shows how far it is on standard error\n"
    "  --distance A B  the fewest flips between two bracketings of one size (up to 14\n"
    "          factors) and one shortest path, a line a bracketing with the diagonal\n"
    "          removed, the one added and the rewrite\n"
    "  --compare A B  A < B, A > B, A = B or incomparable, where going up is the rewrite\n"
    "          ((A B) C) -> (A (B C)); --meet, --join: the greatest bracketing below both,\n"
    "          the least above both\n"
    "  --diameter --factors N  the largest distance of N factors (up to 12) and a path\n"
    "          between a pair that far apart\n"
    "  --intervals --factors N  the number of pairs a <= b of N factors (up to 10)\n"
    "  --help  show this\n";

// Without a size: the flips of the two lattice pages and the classes of the
// octagon.
int write_listing(int factors) {
    // 0 stands for no --factors. The default mixes sizes: the flips of five and six factors, but
    // the classes of seven, while --factors 7 gives both the flips and the classes of seven.
    if (factors == 0) {
        lattice::write_flips(stdout, lattice::HEXAGON_FACTORS);
        lattice::write_flips(stdout, lattice::HEPTAGON_FACTORS);
        lattice::write_classes(stdout, lattice::OCTAGON_FACTORS);
    } else {
        lattice::write_flips(stdout, factors);
        lattice::write_classes(stdout, factors);
    }
    // Both writers end with a drain of their own buffer; stdout itself is finished here, once,
    // after the last of them.
    finish_standard_output(PROGRAM);
    return 0;
}

}  // namespace

// Returns the exit status when the command line is answered here, or -1 when the pages are to be
// shown.
int answer_flip_lattice_command_line(int argc, char** argv) {
    // Asked first, because --diameter and --intervals come with a --factors of their own, which
    // must not be taken for the one that goes with --list.
    const int answered = answer_order_query(argc, argv, PROGRAM, USAGE);
    if (answered >= 0) return answered;
    const int factors = take_factors_option(argc, argv, PROGRAM, USAGE);
    const bool list = accept_arguments(argc, argv, PROGRAM, USAGE, 0, "--list");
    // --factors 7 alone is refused rather than ignored, since the pages have fixed sizes and would
    // not show it.
    if (factors != 0 && !list) {
        std::fprintf(stderr, "%s: --factors goes with --list; the pages show five and six factors\n%s", PROGRAM,
                     USAGE);
        return USAGE_STATUS;
    }
    return list ? write_listing(factors) : -1;
}
