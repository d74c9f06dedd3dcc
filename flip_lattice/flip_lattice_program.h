// flip_lattice as a function rather than as main: on Linux and Windows main.cpp
// is its whole entry, and in the browser the four windowed programs are
// built into one module that the pages share (windowed_programs/).
#ifndef FLIP_LATTICE_PROGRAM_H
#define FLIP_LATTICE_PROGRAM_H

// The program, with main's arguments and main's result.
int run_flip_lattice(int argc, char** argv);

// The usage text, for the process entry's own answers.
const char* flip_lattice_usage();

#endif
