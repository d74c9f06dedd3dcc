// hexagon_steps as a function rather than as main: on Linux and Windows main.cpp
// is its whole entry, and in the browser the four windowed programs are
// built into one module that the pages share (windowed_programs/).
#ifndef HEXAGON_STEPS_PROGRAM_H
#define HEXAGON_STEPS_PROGRAM_H

// The program, with main's arguments and main's result.
int run_hexagon_steps(int argc, char** argv);

#endif
