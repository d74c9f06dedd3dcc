// The process entry of flip_lattice on Linux and Windows: the text
// questions of two bracketings or of a size (order_queries.h), whose search
// tables the browser's module, which has no command line, is spared; then
// the program itself.
#include "flip_lattice_program.h"
#include "order_queries.h"

// On Windows SDL.h renames this main to SDL_main, which SDL's start-up
// library calls from its WinMain.
#include <SDL.h>

int main(int argc, char** argv) {
    const int answered = answer_order_query(argc, argv, "flip_lattice", flip_lattice_usage());
    if (answered >= 0) return answered;
    return run_flip_lattice(argc, argv);
}
