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

}  // namespace

bool accept_arguments(int argc, char** argv, const char* program, const char* usage, int most_operands,
                      const char* own_option) {
    open_missing_standard_descriptors();
    if (argc == 2 && asks_for_help(argv[1])) {
        std::fputs(usage, stdout);
        finish_standard_output(program);
        std::exit(0);
    }
    const auto is_own_option = [own_option](const char* argument) {
        return own_option != nullptr && std::strcmp(argument, own_option) == 0;
    };
    if (argc == 2 && is_own_option(argv[1])) return true;
    for (int i = 1; i < argc; ++i) {
        if (is_own_option(argv[i]) || asks_for_help(argv[i])) refuse(program, usage, "unexpected argument", argv[i]);
        // A lone "-" is no option but is no name a program here takes either.
        if (argv[i][0] == '-') refuse(program, usage, "unknown option", argv[i]);
        if (i > most_operands) refuse(program, usage, "unexpected argument", argv[i]);
    }
    return false;
}
