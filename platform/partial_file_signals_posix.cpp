#include "partial_files.h"

#include <unistd.h>

#include <csignal>

namespace {

constexpr int ENDING_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

void remove_and_die(int signal_number) {
    const char* path = partial_file_being_written();
    if (path != nullptr) unlink(path);
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);  // delivered when this handler returns
}

}  // namespace

void remove_partial_file_on_signals() {
    for (int signal_number : ENDING_SIGNALS) {
        struct sigaction action {};
        action.sa_handler = remove_and_die;
        sigemptyset(&action.sa_mask);
        for (int other : ENDING_SIGNALS) sigaddset(&action.sa_mask, other);
        sigaction(signal_number, &action, nullptr);
    }
    // Past a file-size limit (ulimit -f) the write then fails with EFBIG and
    // is reported like any other failed write, its temporary removed, instead
    // of the process dying of the signal with the temporary left behind.
    std::signal(SIGXFSZ, SIG_IGN);
}
