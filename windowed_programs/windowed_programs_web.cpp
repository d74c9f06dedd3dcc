// The entry of the browser's module of the windowed programs. Each page
// sets Module.thisProgram to its program's name, which the runtime hands
// over as argv[0]; the program then runs as its own main would.
#include "flip_lattice_program.h"
#include "hexagon_steps_program.h"
#include "octagon_atlas_program.h"
#include "platform_start.h"
#include "triangulation_explorer_program.h"

#include <cstdio>
#include <cstring>

namespace {

// The page's name, whether given as "hexagon_steps" or as a path to it.
const char* program_of(const char* argv0) {
    const char* slash = std::strrchr(argv0, '/');
    return slash == nullptr ? argv0 : slash + 1;
}

bool is(const char* name, const char* program) { return std::strcmp(name, program) == 0; }

}  // namespace

// Calls, not a table of functions: the waits sleep (ASYNCIFY), and only
// direct calls on the way to them are instrumented.
int main(int argc, char** argv) {
    const char* name = program_of(argc > 0 ? argv[0] : "");
    if (is(name, "hexagon_steps")) return run_hexagon_steps(argc, argv);
    if (is(name, "octagon_atlas")) return run_octagon_atlas(argc, argv);
    if (is(name, "flip_lattice")) return run_flip_lattice(argc, argv);
    if (is(name, "triangulation_explorer")) return run_triangulation_explorer(argc, argv);
    char message[200];
    std::snprintf(message, sizeof message,
                  "windowed_programs: no program \"%s\" here (hexagon_steps, octagon_atlas, flip_lattice, "
                  "triangulation_explorer)", name);
    raster::report_start_failure(message);
    return 2;
}
