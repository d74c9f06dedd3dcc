/*
 * Asks the terminal on standard error for its width and foreground group, and notes each SIGCONT
 * in a flag that the next query clears.
 */
#include "progress_terminal.h"

#include <csignal>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t continued = 0;
struct sigaction before_ours {};

void on_continue(int signal_number, siginfo_t* info, void* context) {
    continued = 1;
    // The flag tells which of the two handler forms was saved.
    if ((before_ours.sa_flags & SA_SIGINFO) != 0) {
        if (before_ours.sa_sigaction != nullptr) before_ours.sa_sigaction(signal_number, info, context);
    } else if (before_ours.sa_handler != SIG_DFL && before_ours.sa_handler != SIG_IGN) {
        before_ours.sa_handler(signal_number);
    }
}

}  // namespace

int progress_terminal_columns() {
    struct winsize size {};
    if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) != 0) return 0;
    return size.ws_col;
}

// Without a terminal tcgetpgrp gives -1, which equals no process group: false.
bool progress_terminal_in_front() { return tcgetpgrp(STDERR_FILENO) == getpgrp(); }

void progress_terminal_watch_stops() {
    static bool watching = false;
    // Installed twice, on_continue would be saved as its own predecessor and call itself without
    // end.
    if (watching) return;
    struct sigaction ours {};
    ours.sa_sigaction = on_continue;
    ours.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&ours.sa_mask);
    if (sigaction(SIGCONT, &ours, &before_ours) == 0) watching = true;
}

bool progress_terminal_was_stopped() {
    if (continued == 0) return false;
    // Several continues between two calls count as one.
    continued = 0;
    return true;
}
