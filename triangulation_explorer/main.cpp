// The process entry of triangulation_explorer on Linux and Windows.
#include "triangulation_explorer_program.h"

// On Windows SDL.h renames this main to SDL_main, which SDL's start-up
// library calls from its WinMain.
#include <SDL.h>

int main(int argc, char** argv) { return run_triangulation_explorer(argc, argv); }
