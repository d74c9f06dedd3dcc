// The command line of every program here: run without arguments, "--help"
// (or "-h") for the usage and the version on standard output and status 0,
// "--version" for the version alone, anything else refused with the usage on
// standard error and status 2.
#ifndef PROGRAM_SUPPORT_ARGUMENTS_H
#define PROGRAM_SUPPORT_ARGUMENTS_H

constexpr int USAGE_STATUS = 2;

// The project's version, the same in every program, the site and the zip.
const char* project_version();

// "--help" (or "-h") or "--version" alone: answers on standard output and
// ends the process with status 0. Otherwise returns. For programs that read
// their other options themselves; accept_arguments does this first. Called
// first in main, before anything opens a file: it also opens whichever
// standard descriptor the program was started without (see
// standard_descriptors.h).
void answer_help_or_version(int argc, char** argv, const char* program, const char* usage);

// Returns only when the program is to run, with argv[1 .. argc - 1] being at
// most `most_operands` plain arguments (none starting with '-'), or being
// `own_option` alone, when the program has one (true is then returned).
// Otherwise it ends the process. `usage` is the whole text, ending with a
// line feed.
bool accept_arguments(int argc, char** argv, const char* program, const char* usage, int most_operands,
                      const char* own_option = nullptr);

// Takes "--factors N" (or "--factors=N") out of argv, for the programs that
// work at any size: returns N, or 0 when the option is not there. N outside
// 1 to 20, or not a number, ends the process with a message and status 2.
// argc and argv are left without the option, for accept_arguments.
int take_factors_option(int& argc, char** argv, const char* program, const char* usage);

#endif
