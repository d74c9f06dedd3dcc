/*
 * Sorts a command line into help, version, the factor count, one own option and plain operands,
 * ending the process with USAGE_STATUS at the first thing it cannot place. take_factors_option
 * compacts argv in place and lowers argc, so a program using it calls it before accept_arguments,
 * which would otherwise refuse --factors as an unknown option. accept_arguments first lets
 * answer_help_or_version deal with a lone --help or --version, then checks what is left.
 */
#include "arguments.h"

#include "standard_descriptors.h"
#include "standard_output.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool asks_for_help(const char* argument) {
    return std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0;
}

[[noreturn]] void refuse(const char* program, const char* usage, const char* why, const char* argument) {
    std::fprintf(stderr, "%s: %s '%s'\n%s", program, why, argument, usage);
    std::exit(USAGE_STATUS);
}

bool asks_for_version(const char* argument) { return std::strcmp(argument, "--version") == 0; }

}  // namespace

const char* project_version() { return BRACKETS_VERSION; }

// The result 0 doubles as "not seen yet", which works because an accepted count is at least 1.
// With argv of prog, --factors, 12, x it returns 12 and leaves prog, x with argc 2.
int take_factors_option(int& argc, char** argv, const char* program, const char* usage) {
    open_missing_standard_descriptors();
    constexpr const char* OPTION = "--factors";
    // The length of OPTION without its terminator; the two must change together.
    constexpr std::size_t OPTION_LENGTH = 9;
    constexpr int MOST_FACTORS = 20;
    int factors = 0;
    // The next slot to write. It never passes i, so only entries already read are overwritten.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const char* value = nullptr;
        if (std::strcmp(argv[i], OPTION) == 0) {
            if (i + 1 == argc) {
                std::fprintf(stderr, "%s: --factors needs a number of factors, from 1 to %d\n%s", program,
                             MOST_FACTORS, usage);
                std::exit(USAGE_STATUS);
            }
            // The next argument is taken whatever it looks like, so "--factors --help" is refused
            // as a bad number.
            value = argv[++i];
        } else if (std::strncmp(argv[i], OPTION, OPTION_LENGTH) == 0 && argv[i][OPTION_LENGTH] == '=') {
            value = argv[i] + OPTION_LENGTH + 1;
        } else {
            argv[kept++] = argv[i];
            continue;
        }
        if (factors != 0) refuse(program, usage, "--factors given twice, the second time as", value);
        // Digits only, and few enough of them that the number cannot overflow.
        const std::size_t digits = std::strspn(value, "0123456789");
        // "020" passes as 20, while "0020" and the empty value of "--factors=" do not.
        const bool number = digits > 0 && digits <= 3 && value[digits] == '\0';
        const int n = number ? std::atoi(value) : 0;
        if (n < 1 || n > MOST_FACTORS) {
            std::fprintf(stderr, "%s: --factors takes a number of factors from 1 to %d, not '%s'\n", program,
                         MOST_FACTORS, value);
            std::exit(USAGE_STATUS);
        }
        factors = n;
    }
    // Keeps argv ending in a null pointer; kept is at most the old argc, so the slot exists.
    argv[kept] = nullptr;
    argc = kept;
    return factors;
}

void answer_help_or_version(int argc, char** argv, const char* program, const char* usage) {
    open_missing_standard_descriptors();
    if (argc == 2 && asks_for_help(argv[1])) {
        std::fputs(usage, stdout);
        std::printf("Version %s of bracketings.\n", project_version());
        finish_standard_output(program);
        std::exit(0);
    }
    if (argc == 2 && asks_for_version(argv[1])) {
        std::printf("%s (bracketings) %s\n", program, project_version());
        finish_standard_output(program);
        std::exit(0);
    }
}

bool accept_arguments(int argc, char** argv, const char* program, const char* usage, int most_operands,
                      const char* own_option) {
    answer_help_or_version(argc, argv, program, usage);
    // The null test comes first because strcmp may not be given a null pointer.
    const auto is_own_option = [own_option](const char* argument) {
        return own_option != nullptr && std::strcmp(argument, own_option) == 0;
    };
    // The message names the argument at fault, never the own option beside it.
    bool own = false;
    int operands = 0;
    for (int i = 1; i < argc; ++i) {
        if (is_own_option(argv[i])) {
            if (own) {
                std::fprintf(stderr, "%s: %s given twice\n%s", program, argv[i], usage);
                std::exit(USAGE_STATUS);
            }
            own = true;
            continue;
        }
        // Alone, these were answered above; here they have company, as in "--help x", and are
        // refused.
        if (asks_for_help(argv[i]) || asks_for_version(argv[i])) refuse(program, usage, "unexpected argument", argv[i]);
        // A lone "-" is no option but is no name a program here takes either.
        if (argv[i][0] == '-') refuse(program, usage, "unknown option", argv[i]);
        // The own option stands alone: no operand goes with it.
        if (own || ++operands > most_operands) refuse(program, usage, "unexpected argument", argv[i]);
    }
    // An operand before the own option was let through above.
    if (own && argc > 2) {
        // Repeats were refused above, so more than two entries means an operand is present: for
        // "x" followed by the own option, this names x.
        for (int i = 1; i < argc; ++i) {
            if (!is_own_option(argv[i])) refuse(program, usage, "unexpected argument", argv[i]);
        }
    }
    return own;
}
