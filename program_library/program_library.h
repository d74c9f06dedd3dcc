// On Windows every program's code is in one library beside SDL.dll,
// bracketings.dll, with the C and C++ runtimes linked into it once; each
// program's .exe only loads it and runs the program in it
// (platform/program_entry_windows.cpp). Elsewhere each program is an
// executable of its own, and this library is not built.
#ifndef PROGRAM_LIBRARY_PROGRAM_LIBRARY_H
#define PROGRAM_LIBRARY_PROGRAM_LIBRARY_H

// Runs the program named `program` as the process: started as the C
// runtime's start-up starts a program (program_start.h), then ended by
// exit() with what its main returns. A name it does not know is said on
// standard error, and the process ends with status 2. C linkage: the .exe
// finds it by this name.
extern "C" [[noreturn]] void run_program(const char* program);

#endif
