// Key input on a POSIX terminal (or from a file or a pipe).
#include "key_input.h"

#include <cstdio>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <termios.h>
#include <unistd.h>

namespace {

bool input_ended = false;

// Written before any handler is installed and only read afterwards, so the
// handlers may use them.
bool on_terminal = false;
struct termios saved_settings;
struct termios key_settings;

void apply(const struct termios& settings) {
    // TCSANOW, not TCSAFLUSH: keys already typed must survive the switch.
    tcsetattr(STDIN_FILENO, TCSANOW, &settings);
}

void install(int signal_number, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    sigaction(signal_number, &action, nullptr);
}

// Ctrl-C, SIGTERM, hang-up and the like: restore the terminal, then die of
// the same signal so that the parent sees the usual cause of death.
void restore_and_die(int signal_number) {
    apply(saved_settings);
    install(signal_number, SIG_DFL, 0);
    raise(signal_number);  // pending until this handler returns
}

// Ctrl-Z: stop with the terminal restored; on resume take it over again.
void restore_and_stop(int) {
    const int saved_errno = errno;
    apply(saved_settings);
    install(SIGTSTP, SIG_DFL, 0);
    raise(SIGTSTP);
    sigset_t stop_signal;
    sigemptyset(&stop_signal);
    sigaddset(&stop_signal, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &stop_signal, nullptr);  // stops here until SIGCONT
    install(SIGTSTP, restore_and_stop, SA_RESTART);
    apply(key_settings);
    errno = saved_errno;
}

constexpr int fatal_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

}  // namespace

void begin_key_input() {
    if (on_terminal || !isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &saved_settings) != 0) {
        return;
    }
    key_settings = saved_settings;
    key_settings.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ECHONL));
    key_settings.c_cc[VMIN] = 1;
    key_settings.c_cc[VTIME] = 0;
    on_terminal = true;

    for (int signal_number : fatal_signals) {
        install(signal_number, restore_and_die, 0);
    }
    install(SIGTSTP, restore_and_stop, SA_RESTART);
    std::atexit(end_key_input);
    apply(key_settings);
}

void end_key_input() {
    if (!on_terminal) {
        return;
    }
    apply(saved_settings);
}

void wait_key() {
    std::fflush(stdout);
    if (input_ended) {
        return;
    }
    unsigned char key = 0;
    for (;;) {
        const ssize_t got = read(STDIN_FILENO, &key, 1);
        if (got == 1) {
            return;
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // End of input, or an error that will not go away: no wait can be
        // satisfied any more.
        input_ended = true;
        return;
    }
}
