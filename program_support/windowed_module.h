// How a windowed program's entry reaches its window: the display is loaded
// only when a window is to open. On Linux the display (SDL, X11, FreeType)
// is linked into the windowed programs' module beside the programs, not
// into the programs; on Windows the windows are in the programs' one
// library with the rest, and SDL.dll is what a window loads.
#ifndef PROGRAM_SUPPORT_WINDOWED_MODULE_H
#define PROGRAM_SUPPORT_WINDOWED_MODULE_H

// Loads the module that lies beside the running program and runs the window
// of `program` in it; main's result. A module that cannot be loaded is said
// on standard error, naming the file and why, with status 1 (on Windows so
// is an SDL.dll that cannot be, as the window starts).
int open_windowed_program(const char* program);

#endif
