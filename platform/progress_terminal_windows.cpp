#include "progress_terminal.h"

#include <windows.h>

// The console has no job control: a program started from it holds it to the
// end and is never stopped.
int progress_terminal_columns() {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (GetConsoleScreenBufferInfo(GetStdHandle(STD_ERROR_HANDLE), &info) == 0) return 0;
    return info.srWindow.Right - info.srWindow.Left + 1;
}

bool progress_terminal_in_front() { return true; }

void progress_terminal_watch_stops() {}

bool progress_terminal_was_stopped() { return false; }
