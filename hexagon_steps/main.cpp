// The process entry of hexagon_steps on Linux and Windows: the command line is
// answered in text, and only a window loads the windowed programs' module,
// the display with it.
#include "hexagon_steps_program.h"
#include "windowed_module.h"

// On Windows SDL.h renames this main to SDL_main, which SDL's start-up
// library calls from its WinMain; elsewhere it is only seen, not linked.
#include <SDL.h>

int main(int argc, char** argv) {
    const int answered = answer_hexagon_steps_command_line(argc, argv);
    return answered >= 0 ? answered : open_windowed_program("hexagon_steps");
}
