// How a windowed program's entry reaches its window: the display (SDL, X11,
// FreeType) is linked into the windowed programs' module beside the
// programs, not into the programs, and loaded only when a window is to open.
#ifndef PROGRAM_SUPPORT_WINDOWED_MODULE_H
#define PROGRAM_SUPPORT_WINDOWED_MODULE_H

// Loads the module that lies beside the running program and runs the window
// of `program` in it; main's result. A module that cannot be loaded is said
// on standard error, naming the file and why, with status 1.
int open_windowed_program(const char* program);

#endif
