// On Windows the windowed programs' module is a part of the programs' one
// library, bracketings.dll, which the program's .exe has loaded already to
// run main in it (program_library/): the window is a call away. What a
// window needs besides, SDL.dll, is loaded as the display starts
// (platform/platform_start_windows.cpp).
#include "windowed_module.h"

// The module's entry (windowed_programs.h), in this same library.
extern "C" int run_windowed_program(const char* program);

int open_windowed_program(const char* program) { return run_windowed_program(program); }
