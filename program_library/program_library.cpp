#include "program_library.h"

#include "program_start.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Each program's main, so named in this library (add_program in
// CMakeLists.txt).
int bracket_console_main(int argc, char** argv);
int catalan_families_main(int argc, char** argv);
int flip_lattice_main(int argc, char** argv);
int hexagon_steps_main(int argc, char** argv);
int octagon_atlas_main(int argc, char** argv);
int triangulation_explorer_main(int argc, char** argv);
// page_export's, named so by SDL.h, which its main.cpp includes.
extern "C" int SDL_main(int argc, char** argv);

namespace {

struct Program {
    const char* name;
    int (*main)(int argc, char** argv);
    ProgramStart start;
};

constexpr Program PROGRAMS[] = {
    {"bracket_console", bracket_console_main, ProgramStart::console},
    {"catalan_families", catalan_families_main, ProgramStart::console},
    {"page_export", SDL_main, ProgramStart::console_in_utf8},
    {"flip_lattice", flip_lattice_main, ProgramStart::windowed},
    {"hexagon_steps", hexagon_steps_main, ProgramStart::windowed},
    {"octagon_atlas", octagon_atlas_main, ProgramStart::windowed},
    {"triangulation_explorer", triangulation_explorer_main, ProgramStart::windowed},
};

}  // namespace

extern "C" void run_program(const char* program) {
    for (const Program& known : PROGRAMS) {
        if (std::strcmp(known.name, program) != 0) continue;
        int argc = 0;
        char** argv = nullptr;
        start_program(known.start, argc, argv);
        std::exit(known.main(argc, argv));
    }
    // Only an .exe built for a program that this library does not hold gets here.
    std::fprintf(stderr, "bracketings.dll: no program \"%s\" here (", program);
    for (const Program& known : PROGRAMS) std::fprintf(stderr, "%s%s", &known == PROGRAMS ? "" : ", ", known.name);
    std::fputs(")\n", stderr);
    std::exit(2);
}
