// bracket_console: lists every full bracketing of one to five factors, then
// walks each bracketing of five factors through the reduction into the
// triangles of a hexagon, one key press per page.
#include "any_size_walk.h"
#include "arguments.h"
#include "key_input.h"
#include "progress.h"
#include "standard_output.h"

#include <cstdio>

namespace {

constexpr const char* PROGRAM = "bracket_console";
constexpr const char* USAGE =
    "usage: bracket_console [--factors N]\n"
    "Lists every full bracketing of one to five factors, level by level, then walks each\n"
    "of the 14 bracketings of five factors through its reduction into the triangles of a\n"
    "hexagon. Press any key to go on (16 times in all, nothing is echoed); Ctrl-C ends it,\n"
    "Ctrl-Z suspends it. With input from a file or a pipe each wait takes one byte.\n"
    "Needs nothing but a terminal.\n"
    "  --factors N  one to N factors instead (N from 1 to 20), and the walk of every\n"
    "          bracketing of N factors on the polygon of N + 1 vertices. Up to 9 factors an\n"
    "          operand is written as its factors' digits (345); from 10 factors on, as its\n"
    "          first and last factor (10-13), since the digits would run together.\n";

// Without --factors: the bracketings of one to five factors and the walks of
// the 14 of five, the hexagon's.
constexpr int DEFAULT_FACTORS = bracket::checked_factors<5>();

// Everything printed so far reaches the screen before the wait, or the
// program ends with the reason.
void show_and_wait_key() {
    finish_standard_output(PROGRAM);
    wait_key();
}

// The listing and walks of any size, one bracketing at a time. Once input
// has ended there is nobody to show a page to before a wait, so the output
// goes out in large writes, and a failed write is still caught within one.
TextWriter out;

void stop_output(int reason) { end_on_failed_output(PROGRAM, reason); }

void show_any_and_wait_key() {
    if (key_input_ended()) {
        if (std::ferror(stdout)) finish_standard_output(PROGRAM);
        return;
    }
    drain(out);
    show_and_wait_key();
}

int walk_any_size(int factors) {
    out.out = stdout;
    out.failed = stop_output;
    for (int size = 1; size <= factors; ++size) write_bracketings_of(out, size);
    show_any_and_wait_key();

    const std::int32_t count = bracket::bracketing_count(factors);
    char doing[64];
    std::snprintf(doing, sizeof doing, "walks of %d factors", factors);
    Progress progress;
    begin_progress(progress, PROGRAM, doing, "bracketings", count);
    bracket::Shape shape = bracket::first_shape(factors);
    for (std::int32_t m = 0; m < count; ++m, bracket::next_shape(shape)) {
        write_walk(out, m + 1, shape);
        show_any_and_wait_key();
        report_progress(progress, m + 1);
    }
    end_progress(progress);
    show_any_and_wait_key();
    drain(out);
    finish_standard_output(PROGRAM);
    end_key_input();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const int factors = take_factors_option(argc, argv, PROGRAM, USAGE);
    accept_arguments(argc, argv, PROGRAM, USAGE, 0);
    begin_key_input();
    return walk_any_size(factors != 0 ? factors : DEFAULT_FACTORS);
}
