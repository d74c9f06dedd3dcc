// hexagon_steps' command line, answered without the display: only a window
// is left for the program itself.
#include "hexagon_steps_program.h"

#include "arguments.h"

namespace {

constexpr const char* PROGRAM = "hexagon_steps";
constexpr const char* USAGE =
    "usage: hexagon_steps\n"
    "Shows the 14 bracketings of five factors in an 800 x 600 window, a page each: the\n"
    "bracketing, its tokens, and the hexagon triangulated by its reduction, step by step.\n"
    "Any key, or closing the window, turns the page; after page 14 it ends. Ctrl-C in the\n"
    "terminal ends it. Needs a display and the font file times.ttf in the current directory.\n";

}  // namespace

int answer_hexagon_steps_command_line(int argc, char** argv) {
    accept_arguments(argc, argv, PROGRAM, USAGE, 0);
    return -1;
}
