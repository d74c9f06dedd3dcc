/*
 * Writes the flips and the symmetry classes of one size as text while walking the bracketings in
 * order, one shape at a time. Both listings share one static writer and follow the same course:
 * begin resets it, the heading with its totals is sent, the loop adds lines and reports progress,
 * and a last drain passes on what is left. Failed output ends in stop_listing, which the writer
 * holds as its failed callback.
 */
#include "flip_listing.h"

#include "bracketing_order.h"
#include "flip_graph.h"
#include "progress.h"
#include "standard_output.h"
#include "symmetry_classes.h"
#include "text_writer.h"

#include <cerrno>
#include <cstdio>

namespace lattice {

namespace {

constexpr const char* PROGRAM = "flip_lattice";

// Static: the listing's buffer is the program's one large piece of memory.
TextWriter writer;

void put_chord(TextWriter& w, bracket::Chord c) {
    put_int(w, c.low);
    put_char(w, '-');
    put_int(w, c.high);
}

void put_shape(TextWriter& w, const bracket::Shape& shape) {
    char text[bracket::MAX_TEXT + 1];
    put_text(w, text, static_cast<std::size_t>(bracket::spell(shape, text)));
}

// Names up to the dodecagon, then "13-gon" and so on.
void put_polygon_name(TextWriter& w, int vertices) {
    // Indexed by the number of vertices. The first two entries only fill places: one factor
    // already gives two vertices, the digon.
    constexpr const char* NAMES[] = {"",        "",        "digon",  "triangle",  "quadrilateral",
                                     "pentagon", "hexagon", "heptagon", "octagon", "nonagon",
                                     "decagon", "hendecagon", "dodecagon"};
    if (vertices < static_cast<int>(sizeof NAMES / sizeof NAMES[0])) {
        put_text(w, NAMES[vertices]);
    } else {
        put_int(w, vertices);
        put_text(w, "-gon");
    }
}

// A listing of 20 factors runs for minutes: it stops at the first buffer
// that cannot be written, not at the end.
void stop_listing(int reason) { end_on_failed_output(PROGRAM, reason); }

// "1 flip", "0 flips", "2 flips".
void put_counted(TextWriter& w, long long count, const char* noun) {
    put_int(w, count);
    put_char(w, ' ');
    put_text(w, noun);
    if (count != 1) put_char(w, 's');
}

// Setting used to 0 drops whatever the shared writer still holds, so a listing must drain before
// it returns, and two listings cannot be written in turns.
void begin(TextWriter& w, std::FILE* out) {
    w.out = out;
    w.used = 0;
    w.failed = stop_listing;
}

// The heading goes out before the work starts.
void send_heading(TextWriter& w) {
    drain(w);
    // Cleared so that the reason passed on comes from this flush and not from an earlier call.
    errno = 0;
    if (std::fflush(w.out) != 0) stop_listing(errno);
}

}  // namespace

void write_flips(std::FILE* out, int factors) {
    TextWriter& w = writer;
    begin(w, out);
    const std::int32_t count = bracket::bracketing_count(factors);
    put_text(w, "flips of ");
    put_counted(w, factors, "factor");
    put_text(w, ": ");
    put_counted(w, count, "bracketing");
    put_text(w, ", ");
    // A bracketing of N factors has N - 2 diagonals to flip, and a flip joins two bracketings:
    // five factors give 14 * 3 / 2 = 21.
    put_counted(w, bracket::flip_count(factors), "flip");
    put_char(w, '\n');
    send_heading(w);

    char doing[64];
    std::snprintf(doing, sizeof doing, "flips of %d factors", factors);
    Progress progress;
    begin_progress(progress, PROGRAM, doing, "bracketings", count);
    bracket::Shape shape = bracket::first_shape(factors);
    char lower[bracket::MAX_TEXT + 1];
    for (std::int32_t g = 0; g < count; ++g, bracket::next_shape(shape)) {
        const std::size_t lower_length = static_cast<std::size_t>(bracket::spell(shape, lower));
        bracket::ShapeRotation rotations[bracket::MAX_FACTORS];
        const int n = bracket::rotations_of(shape, rotations);
        // The current shape is the lower side of each rewrite found here, so a flip gets one line
        // and not a second from its upper end.
        for (int r = 0; r < n; ++r) {
            put_text(w, lower, lower_length);
            put_char(w, ' ');
            char upper[bracket::MAX_TEXT + 1];
            bracket::spell_rotated(lower, factors, rotations[r], upper);
            // The rewrite moves brackets and adds no character, so the lower text's length serves
            // for the upper: ((A B) C) and (A (B C)) both have 9.
            put_text(w, upper, lower_length);
            put_char(w, ' ');
            put_chord(w, rotations[r].removed);
            put_char(w, ' ');
            put_chord(w, rotations[r].added);
            put_char(w, '\n');
        }
        report_progress(progress, g + 1);
    }
    drain(w);
    end_progress(progress);
}

void write_classes(std::FILE* out, int factors) {
    TextWriter& w = writer;
    begin(w, out);
    const int vertices = factors + 1;
    put_text(w, "classes of the ");
    put_polygon_name(w, vertices);
    put_text(w, ": ");
    put_int(w, bracket::class_count(factors, bracket::Symmetries::rotation_and_reflection));
    put_text(w, " under rotation and reflection, ");
    put_int(w, bracket::class_count(factors, bracket::Symmetries::rotation));
    put_text(w, " under rotation\n");
    send_heading(w);

    const std::int32_t count = bracket::bracketing_count(factors);
    char doing[64];
    std::snprintf(doing, sizeof doing, "classes of %d vertices", vertices);
    Progress progress;
    begin_progress(progress, PROGRAM, doing, "triangulations", count);
    bracket::Shape shape = bracket::first_shape(factors);
    for (std::int32_t g = 0; g < count; ++g, bracket::next_shape(shape)) {
        const bracket::ClassMembership membership =
            bracket::class_of(shape, bracket::Symmetries::rotation_and_reflection);
        // Only the first member of a class in the order writes a line, so no list of classes
        // already seen is needed. The sizes written add up to count: the hexagon's 14 are 2 + 6 +
        // 6.
        if (membership.representative) {
            put_int(w, membership.size);
            put_char(w, ' ');
            put_shape(w, shape);
            put_char(w, '\n');
        }
        report_progress(progress, g + 1);
    }
    // Without this, text still in the buffer would be lost at the next begin.
    drain(w);
    end_progress(progress);
}

}  // namespace lattice
