// triangulation_explorer as functions rather than as main. On Linux and Windows main.cpp
// answers the command line and only then loads the windowed programs' module
// (windowed_programs/), which opens the window; in the browser that module is
// the pages' one program.
#ifndef TRIANGULATION_EXPLORER_PROGRAM_H
#define TRIANGULATION_EXPLORER_PROGRAM_H

// The command line, answered in text: its usage and version, a refusal of
// what it cannot take.
// Returns main's result when it has answered and -1 when the window is to
// open. Neither links nor loads the display.
int answer_triangulation_explorer_command_line(int argc, char** argv);

// The program's window, once the command line has been answered (in the
// browser there is none); main's result.
int run_triangulation_explorer();

#endif
