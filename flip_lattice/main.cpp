// The process entry of flip_lattice on Linux and Windows.
#include "flip_lattice_program.h"

// On Windows SDL.h renames this main to SDL_main, which SDL's start-up
// library calls from its WinMain.
#include <SDL.h>

int main(int argc, char** argv) { return run_flip_lattice(argc, argv); }
