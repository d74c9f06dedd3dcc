#include "progress_terminal.h"

// The page's console has no job control and no width to ask: a line drawn
// there takes the usual 79 columns.
int progress_terminal_columns() { return 0; }

bool progress_terminal_in_front() { return true; }

void progress_terminal_watch_stops() {}

bool progress_terminal_was_stopped() { return false; }
