// The four windowed programs in one module: on Linux and Windows a shared
// library that each program's entry loads only once its command line asks
// for a window (program_support/windowed_module.h), so that the text modes
// neither link nor load the display; in the browser the pages' one program.
#ifndef WINDOWED_PROGRAMS_WINDOWED_PROGRAMS_H
#define WINDOWED_PROGRAMS_WINDOWED_PROGRAMS_H

// The window of the program named `program` ("hexagon_steps", as main's
// argv[0] ends), whose command line has been answered; main's result. A name
// it does not know is reported as a start-up failure, with status 2. C
// linkage: the entries find it by this name.
extern "C" int run_windowed_program(const char* program);

#endif
