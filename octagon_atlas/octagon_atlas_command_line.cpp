// octagon_atlas's command line, answered without the display: only a window
// is left for the program itself.
#include "octagon_atlas_program.h"

#include "arguments.h"

namespace {

constexpr const char* PROGRAM = "octagon_atlas";
constexpr const char* USAGE =
    "usage: octagon_atlas\n"
    "Draws all 132 triangulations of the octagon, 49 to a page, in an 800 x 600 window; the\n"
    "triangles of each are filled in the order its bracketing's reduction finds them.\n"
    "Any key, or closing the window, turns the page; after page 3 it ends. Ctrl-C in the\n"
    "terminal ends it. Needs a display.\n";

}  // namespace

int answer_octagon_atlas_command_line(int argc, char** argv) {
    accept_arguments(argc, argv, PROGRAM, USAGE, 0);
    return -1;
}
