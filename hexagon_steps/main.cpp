// The process entry of hexagon_steps on Linux and Windows.
#include "hexagon_steps_program.h"

// On Windows SDL.h renames this main to SDL_main, which SDL's start-up
// library calls from its WinMain.
#include <SDL.h>

int main(int argc, char** argv) { return run_hexagon_steps(argc, argv); }
