#include "windowed_programs.h"

#include "flip_lattice_program.h"
#include "hexagon_steps_program.h"
#include "octagon_atlas_program.h"
#include "platform_start.h"
#include "triangulation_explorer_program.h"

#include <cstdio>
#include <cstring>

namespace {

bool is(const char* name, const char* program) { return std::strcmp(name, program) == 0; }

}  // namespace

// Calls, not a table of functions: in the browser the waits sleep
// (ASYNCIFY), and only direct calls on the way to them are instrumented.
extern "C" int run_windowed_program(const char* program) {
    if (is(program, "hexagon_steps")) return run_hexagon_steps();
    if (is(program, "octagon_atlas")) return run_octagon_atlas();
    if (is(program, "flip_lattice")) return run_flip_lattice();
    if (is(program, "triangulation_explorer")) return run_triangulation_explorer();
    char message[200];
    std::snprintf(message, sizeof message,
                  "windowed_programs: no program \"%s\" here (hexagon_steps, octagon_atlas, flip_lattice, "
                  "triangulation_explorer)", program);
    raster::report_start_failure(message);
    return 2;
}
