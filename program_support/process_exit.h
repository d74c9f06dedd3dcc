// Work for the end of the process, where atexit would not run it in time.
#ifndef PROGRAM_SUPPORT_PROCESS_EXIT_H
#define PROGRAM_SUPPORT_PROCESS_EXIT_H

// Has `work` run when the process ends through exit() or a return from main,
// with what was given to the C runtime's atexit, the last given first.
// Windows only: there the programs' code is a library (program_library/),
// and a library's own atexit runs its work only when Windows unloads it,
// after exit() has flushed the streams and under the loader's lock, where
// no message box may come up; this gives the work to the C runtime's list,
// the one that exit() runs.
void at_process_exit(void (*work)());

#endif
