// The entry of flip_lattice on Linux and Windows: the command line is
// answered in text, and only a window loads the display
// (windowed_module.h).
#include "flip_lattice_program.h"
#include "windowed_module.h"

int main(int argc, char** argv) {
    const int answered = answer_flip_lattice_command_line(argc, argv);
    return answered >= 0 ? answered : open_windowed_program("flip_lattice");
}
