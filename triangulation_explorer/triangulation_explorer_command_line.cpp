// triangulation_explorer's command line, answered without the display: only a window
// is left for the program itself.
#include "triangulation_explorer_program.h"

#include "arguments.h"

namespace {

constexpr const char* PROGRAM = "triangulation_explorer";
// The sizes and keys are written out as plain text here, so a change to the limits or to the keys
// must be repeated in it by hand.
constexpr const char* USAGE =
    "usage: triangulation_explorer\n"
    "Shows the bracketings of 2 to 12 factors (5 to start with) and the triangulations of the\n"
    "polygon they name, in a window of any size (800 x 600 to start with; F11: full screen and\n"
    "back): the reduction step by step, a flip at a click on a diagonal, the atlas, the flip\n"
    "lattice, the classes under rotation and reflection and the bracketing in the other\n"
    "Catalan families.\n"
    "Right, Down, Space: next step; Left, Up: back; PageDown, PageUp: next or previous\n"
    "bracketing or page; Home, End: first, last; + and -: a factor more or fewer; s, a, l, c,\n"
    "f: steps, atlas, lattice, classes, families; Backspace: undo a flip; t: the target, whose\n"
    "distance every page shows; p: a shortest path to it, a flip per step; d: a bracketing\n"
    "farthest away; in the lattice, two figures clicked: their meet, join and interval; n: the\n"
    "sides by numbers or letters; k: colours for colour-blind eyes; b: type a bracketing such\n"
    "as ((ab)c), Enter to open it; ?: help;\n"
    "Escape or closing the window ends it. Needs a display and the font file times.ttf in the\n"
    "current directory.\n";

}  // namespace

// The only result returned here is -1, which tells the caller to go on to the window. Whatever
// ends the program on the command line, a printed usage or a refused argument, has to happen
// inside accept_arguments, before that return.
int answer_triangulation_explorer_command_line(int argc, char** argv) {
    accept_arguments(argc, argv, PROGRAM, USAGE, 0);
    return -1;
}
