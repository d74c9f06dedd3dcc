// triangulation_explorer as a function rather than as main: on Linux and Windows main.cpp
// is its whole entry, and in the browser the four windowed programs are
// built into one module that the pages share (windowed_programs/).
#ifndef TRIANGULATION_EXPLORER_PROGRAM_H
#define TRIANGULATION_EXPLORER_PROGRAM_H

// The program, with main's arguments and main's result.
int run_triangulation_explorer(int argc, char** argv);

#endif
