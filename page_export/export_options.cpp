/*
 * Turns page_export's command line into one ExportOptions. A single pass over argv recognises each
 * option, refuses repeats and checks values with the small readers above it; rules that join two
 * options are checked after the pass, when all of them are known. Anything unacceptable ends the
 * process with a message, the usage and USAGE_STATUS, so a returned value has passed every check
 * here. The text fields point into argv, which must outlive them.
 */
#include "export_options.h"

#include "arguments.h"
#include "display.h"
#include "tikz_writer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Does not return, so code after a call may assume that the check passed.
[[noreturn]] void refuse(const char* program, const char* usage, const char* why, const char* argument) {
    std::fprintf(stderr, "%s: %s '%s'\n%s", program, why, argument, usage);
    std::exit(USAGE_STATUS);
}

// Every option at most once: a second value would silently win or be lost.
[[noreturn]] void refuse_repeated(const char* program, const char* usage, const char* option, const char* value) {
    // A null value leaves the second value out of the message: for flags, which have none, and for
    // --figure.
    if (value != nullptr) {
        std::fprintf(stderr, "%s: %s given twice, the second time as '%s'\n%s", program, option, value, usage);
    } else {
        std::fprintf(stderr, "%s: %s given twice\n%s", program, option, usage);
    }
    std::exit(USAGE_STATUS);
}

// A plain decimal number of cm in the range a picture may take: digits and
// a point only, since strtod would also take 0x10, 1e1, or blanks before it.
bool read_width(const char* text, double& width) {
    const std::size_t length = std::strlen(text);
    if (length == 0 || std::strspn(text, "0123456789.") != length) return false;
    char* end = nullptr;
    width = std::strtod(text, &end);
    // The end test refuses what the character test lets through: in "1.2.3" strtod stops after
    // "1.2", and for a lone "." it converts nothing and leaves end at text.
    return end == text + length && width >= LEAST_TIKZ_WIDTH_CM && width <= MOST_TIKZ_WIDTH_CM;
}

// WxH in pixels, each a plain decimal number in its range.
bool read_size(const char* text, int& width, int& height) {
    // For "800x600" digits is 3, text[3] is the 'x' and rest is "600". At most four digits a side
    // keep atoi well within int, and its first call stops at the 'x'. width and height may already
    // be overwritten when the range test fails.
    const std::size_t digits = std::strspn(text, "0123456789");
    if (digits == 0 || digits > 4 || text[digits] != 'x') return false;
    const char* rest = text + digits + 1;
    const std::size_t more = std::strspn(rest, "0123456789");
    if (more == 0 || more > 4 || rest[more] != '\0') return false;
    width = std::atoi(text);
    height = std::atoi(rest);
    return width >= LEAST_PAGE_WIDTH && width <= MOST_PAGE_WIDTH && height >= LEAST_PAGE_HEIGHT &&
           height <= MOST_PAGE_HEIGHT;
}

// A text size in pixels, a plain decimal number in the range the kit draws.
bool read_least_text(const char* text, int& pixels) {
    // Two digits are the most accepted, so atoi cannot overflow; signs, blanks and trailing
    // characters fail the null test.
    const std::size_t digits = std::strspn(text, "0123456789");
    if (digits == 0 || digits > 2 || text[digits] != '\0') return false;
    pixels = std::atoi(text);
    return pixels >= raster::SMALLEST_TEXT && pixels <= raster::LARGEST_TEXT;
}

}  // namespace

ExportOptions read_export_options(int argc, char** argv, const char* program, const char* usage) {
    // The fields without a default in the struct are set just below; the rest keep the struct's
    // values unless an option changes them.
    ExportOptions options;
    options.width_cm = DEFAULT_TIKZ_WIDTH_CM;
    options.figure = nullptr;
    options.family = nullptr;
    options.from = nullptr;
    options.operand = nullptr;
    bool format_given = false;
    bool width_given = false;
    bool numbers_given = false;
    // Runs before the pass, so a help or version request can be answered before any other argument
    // is judged. One still met in the loop is refused as unexpected.
    answer_help_or_version(argc, argv, program, usage);
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0 || std::strcmp(a, "--version") == 0) {
            refuse(program, usage, "unexpected argument", a);
        }
        // Must name every option whose branch below reads argv[i + 1]. The check after it then
        // guarantees that a value exists; without it, such an option in last place would hand on
        // the null that ends argv.
        const bool takes_value = std::strcmp(a, "--format") == 0 || std::strcmp(a, "--figure") == 0 ||
                                 std::strcmp(a, "--width") == 0 || std::strcmp(a, "--family") == 0 ||
                                 std::strcmp(a, "--from") == 0 || std::strcmp(a, "--size") == 0 ||
                                 std::strcmp(a, "--palette") == 0 || std::strcmp(a, "--least-text") == 0;
        // Only the presence of a value is tested, not its look: in "--from --size" the second word
        // is taken as the value of --from.
        if (takes_value && i + 1 == argc) refuse(program, usage, "a value is missing after", a);
        if (std::strcmp(a, "--format") == 0) {
            if (format_given) refuse_repeated(program, usage, a, argv[i + 1]);
            format_given = true;
            // Stepping i here makes the loop skip the value and lets the refusal quote it as
            // argv[i]. The repeat test comes before the step, which is why it looks at argv[i +
            // 1].
            if (!format_of_name(argv[++i], options.format)) {
                char names[64], why[96];
                write_format_names(names, sizeof names);
                std::snprintf(why, sizeof why, "unknown format (%s)", names);
                refuse(program, usage, why, argv[i]);
            }
        } else if (std::strcmp(a, "--figure") == 0) {
            if (options.figure != nullptr) refuse_repeated(program, usage, a, nullptr);  // a bracketing can be long
            options.figure = argv[++i];
        } else if (std::strcmp(a, "--family") == 0) {
            if (options.family != nullptr) refuse_repeated(program, usage, a, argv[i + 1]);
            options.family = argv[++i];
        } else if (std::strcmp(a, "--from") == 0) {
            if (options.from != nullptr) refuse_repeated(program, usage, a, argv[i + 1]);
            options.from = argv[++i];
        } else if (std::strcmp(a, "--width") == 0) {
            if (width_given) refuse_repeated(program, usage, a, argv[i + 1]);
            if (!read_width(argv[++i], options.width_cm)) {
                refuse(program, usage, "not a width in cm from 1 to 100", argv[i]);
            }
            width_given = true;
        } else if (std::strcmp(a, "--size") == 0) {
            if (options.size_given) refuse_repeated(program, usage, a, argv[i + 1]);
            if (!read_size(argv[++i], options.page_width, options.page_height)) {
                refuse(program, usage, "not a size WxH from 320x240 to 3840x2160", argv[i]);
            }
            options.size_given = true;
        } else if (std::strcmp(a, "--palette") == 0) {
            if (options.palette_given) refuse_repeated(program, usage, a, argv[i + 1]);
            const char* kind = argv[++i];
            if (std::strcmp(kind, "safe") != 0 && std::strcmp(kind, "standard") != 0) {
                refuse(program, usage, "unknown palette (standard, safe)", kind);
            }
            options.safe_colours = std::strcmp(kind, "safe") == 0;
            // Kept apart from safe_colours because "standard" leaves that false, and a caller
            // could not otherwise tell an explicit choice from none.
            options.palette_given = true;
        } else if (std::strcmp(a, "--page-buttons") == 0) {
            // The flag serves as its own record of having been given, since it starts false and is
            // only ever set to true.
            if (options.page_buttons) refuse_repeated(program, usage, a, nullptr);
            options.page_buttons = true;
        } else if (std::strcmp(a, "--least-text") == 0) {
            if (options.least_text_given) refuse_repeated(program, usage, a, argv[i + 1]);
            if (!read_least_text(argv[++i], options.least_text)) {
                refuse(program, usage, "not a text size in pixels from 8 to 96", argv[i]);
            }
            options.least_text_given = true;
        } else if (std::strcmp(a, "--no-numbers") == 0) {
            if (numbers_given) refuse_repeated(program, usage, a, nullptr);
            options.numbers = false;
            numbers_given = true;
        } else if (a[0] == '-') {
            // A lone "-" is no option but is no name taken here either.
            refuse(program, usage, "unknown option", a);
        } else if (options.operand != nullptr) {
            refuse(program, usage, "unexpected argument", a);
        } else {
            options.operand = a;
        }
    }
    // Checked after the loop because options may come in any order: "--width 8 --format tikz" is
    // valid, although the format is not yet known when the width is read.
    if (width_given && !format_row(options.format).takes_width) refuse(program, usage, "only --format tikz takes", "--width");
    if (numbers_given && options.figure == nullptr) refuse(program, usage, "only --figure takes", "--no-numbers");
    if (options.family != nullptr && options.figure == nullptr) refuse(program, usage, "only --figure takes", "--family");
    if (options.from != nullptr && options.figure == nullptr) refuse(program, usage, "only --figure takes", "--from");
    // Only a figure needs its operand here. For the pages a missing directory is returned as a
    // null operand, which the caller must handle.
    if (options.figure != nullptr && options.operand == nullptr) {
        refuse(program, usage, "no FILE to write the figure to after", options.figure);
    }
    return options;
}
