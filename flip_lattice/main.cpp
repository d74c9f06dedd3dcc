// The process entry of flip_lattice on Linux and Windows: the command line is
// answered in text, and only a window loads the windowed programs' module,
// the display with it.
#include "flip_lattice_program.h"
#include "windowed_module.h"

// On Windows SDL.h renames this main to SDL_main, which SDL's start-up
// library calls from its WinMain; elsewhere it is only seen, not linked.
#include <SDL.h>

int main(int argc, char** argv) {
    const int answered = answer_flip_lattice_command_line(argc, argv);
    return answered >= 0 ? answered : open_windowed_program("flip_lattice");
}
