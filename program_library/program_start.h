// What the C runtime's start-up does before main, done for a program that its
// .exe enters without a C runtime of its own (platform/program_entry_windows.cpp).
// Windows only.
#ifndef PROGRAM_LIBRARY_PROGRAM_START_H
#define PROGRAM_LIBRARY_PROGRAM_START_H

enum class ProgramStart {
    // A console program: main's arguments as the C runtime splits the command
    // line, in the ANSI code page.
    console,
    // The same, but in UTF-8, from the command line in UTF-16, and the
    // console shows UTF-8 until the program ends.
    console_in_utf8,
    // A GUI program: the arguments as for console; its standard output and
    // error go to stdout.txt and stderr.txt beside it, each removed at exit
    // when nothing was written to it.
    windowed,
};

// Starts the process as `start` says and sets main's arguments.
void start_program(ProgramStart start, int& argc, char**& argv);

#endif
