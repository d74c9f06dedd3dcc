// The entry of hexagon_steps on Linux and Windows: the command line is
// answered in text, and only a window loads the display
// (windowed_module.h).
#include "hexagon_steps_program.h"
#include "windowed_module.h"

int main(int argc, char** argv) {
    const int answered = answer_hexagon_steps_command_line(argc, argv);
    return answered >= 0 ? answered : open_windowed_program("hexagon_steps");
}
