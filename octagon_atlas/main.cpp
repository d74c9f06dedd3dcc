// The process entry of octagon_atlas on Linux and Windows.
#include "octagon_atlas_program.h"

// On Windows SDL.h renames this main to SDL_main, which SDL's start-up
// library calls from its WinMain.
#include <SDL.h>

int main(int argc, char** argv) { return run_octagon_atlas(argc, argv); }
