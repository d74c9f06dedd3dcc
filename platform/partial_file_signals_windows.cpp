// Windows: Ctrl-C, Ctrl-Break and closing the console reach a console program
// as control events, each handled on a thread of its own while the program
// goes on. The temporary is opened with FILE_SHARE_DELETE (whole_file_windows),
// so it can be deleted here although it is open: its name is gone at once,
// its data when the process ends. The process then ends at once, as the
// default handling of Ctrl-C would end it, before the program can go on to
// the next picture or report the one it lost.
#include "partial_files.h"

#include <windows.h>

namespace {

BOOL WINAPI remove_on_control_event(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT) return FALSE;
    const char* path = partial_file_being_written();
    static wchar_t wide[4096];  // this thread's alone: the process ends here
    if (path != nullptr && MultiByteToWideChar(CP_UTF8, 0, path, -1, wide, 4096) != 0) DeleteFileW(wide);
    TerminateProcess(GetCurrentProcess(), STATUS_CONTROL_C_EXIT);
    return TRUE;
}

}  // namespace

void remove_partial_file_on_signals() { SetConsoleCtrlHandler(remove_on_control_event, TRUE); }
