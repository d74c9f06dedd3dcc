// The entry of octagon_atlas on Linux and Windows: the command line is
// answered in text, and only a window loads the display
// (windowed_module.h).
#include "octagon_atlas_program.h"
#include "windowed_module.h"

int main(int argc, char** argv) {
    const int answered = answer_octagon_atlas_command_line(argc, argv);
    return answered >= 0 ? answered : open_windowed_program("octagon_atlas");
}
