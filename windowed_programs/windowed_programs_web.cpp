// The entry of the browser's module of the windowed programs. Each page
// sets Module.thisProgram to its program's name, which the runtime hands
// over as argv[0]; the page has no command line to answer.
#include "windowed_programs.h"

#include <cstring>

namespace {

// The page's name, whether given as "hexagon_steps" or as a path to it.
const char* program_of(const char* argv0) {
    const char* slash = std::strrchr(argv0, '/');
    return slash == nullptr ? argv0 : slash + 1;
}

}  // namespace

int main(int argc, char** argv) { return run_windowed_program(program_of(argc > 0 ? argv[0] : "")); }
