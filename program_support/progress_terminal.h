// What the progress line asks of the terminal on standard error, which
// differs by platform (platform/progress_terminal_*.cpp).
#ifndef PROGRAM_SUPPORT_PROGRESS_TERMINAL_H
#define PROGRAM_SUPPORT_PROGRESS_TERMINAL_H

// The terminal's width in columns now (the user may resize it at any time),
// or 0 when it cannot be told.
int progress_terminal_columns();

// False while the process may not draw there: a job that the shell put in the
// background (Ctrl-Z, then bg) still may write to the terminal, but would
// write over the shell's prompt and what the user types. Safe in a signal
// handler.
bool progress_terminal_in_front();

// From now on progress_terminal_was_stopped() notices when the process is
// continued after a stop (Ctrl-Z, SIGSTOP). A handler the program had for
// it is still called.
void progress_terminal_watch_stops();

// True once for each continuation since the last call.
bool progress_terminal_was_stopped();

#endif
