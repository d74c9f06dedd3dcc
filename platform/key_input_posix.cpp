// Key input on a POSIX terminal (or from a file or a pipe).
#include "key_input.h"

#include <cstdio>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

bool input_ended = false;

// Written before any handler is installed and only read afterwards, so the
// handlers may use them.
bool on_terminal = false;
struct termios saved_settings;
struct termios key_settings;

// The bytes of one key arrive together, in one write of the terminal; a
// byte that has not come this long after the first belongs to no key sent
// with it. A lone Escape press costs the user this delay.
constexpr int KEY_BYTES_WAIT_MS = 100;
constexpr unsigned char ESCAPE = 0x1b;

int pushed_back = -1;  // a byte read while looking for the end of a key, not part of it

void apply(const struct termios& settings) {
    // TCSANOW, not TCSAFLUSH: keys already typed must survive the switch.
    tcsetattr(STDIN_FILENO, TCSANOW, &settings);
}

// Puts the terminal back even from a background process group (after
// Ctrl-Z the shell holds the terminal): with SIGTTOU blocked the change is
// made instead of stopping the process, which could then not be ended.
void restore_settings() {
    sigset_t tty_output, before;
    sigemptyset(&tty_output);
    sigaddset(&tty_output, SIGTTOU);
    sigprocmask(SIG_BLOCK, &tty_output, &before);
    apply(saved_settings);
    sigprocmask(SIG_SETMASK, &before, nullptr);
}

void install(int signal_number, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    sigaction(signal_number, &action, nullptr);
}

bool ignored_from_start(int signal_number) {
    struct sigaction current {};
    return sigaction(signal_number, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

// Ctrl-C, SIGTERM, hang-up, a reader gone (SIGPIPE) and the like: restore the
// terminal, then die of the same signal so that the parent sees the usual
// cause of death.
void restore_and_die(int signal_number) {
    restore_settings();
    install(signal_number, SIG_DFL, 0);
    raise(signal_number);  // pending until this handler returns
}

// Ctrl-Z: stop with the terminal restored; on resume take it over again.
// Resumed in the background (bg), taking it over stops the process with
// SIGTTOU, as for any program that needs the terminal; fg resumes it.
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

// Every signal whose default action ends the process (but SIGKILL, which
// cannot be caught): a file-size or CPU limit, a timer, a user signal or a
// crash must not leave the shell without echo any more than Ctrl-C. A crash
// (SIGSEGV and the like) comes back from the handler to the faulting
// instruction and dies of the default action then. The real-time signals
// are added at run time: SIGRTMIN is no constant.
constexpr int fatal_signals[] = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT, SIGPIPE,   SIGXFSZ, SIGXCPU, SIGALRM,
                                 SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF, SIGIO, SIGABRT, SIGSEGV, SIGBUS,
                                 SIGFPE,  SIGILL,  SIGTRAP, SIGSYS};

// One byte, or -1 at end of input or on an error that will not go away.
int read_byte() {
    if (pushed_back >= 0) {
        const int byte = pushed_back;
        pushed_back = -1;
        return byte;
    }
    unsigned char byte = 0;
    for (;;) {
        const ssize_t got = read(STDIN_FILENO, &byte, 1);
        if (got == 1) return byte;
        if (got < 0 && errno == EINTR) continue;
        return -1;
    }
}

// The next byte if it arrives within KEY_BYTES_WAIT_MS, else -1.
int read_byte_of_same_key() {
    if (pushed_back >= 0) return read_byte();
    pollfd input{STDIN_FILENO, POLLIN, 0};
    int ready = 0;
    while ((ready = poll(&input, 1, KEY_BYTES_WAIT_MS)) < 0 && errno == EINTR) {
    }
    return ready == 1 ? read_byte() : -1;
}

bool continuation(int byte) { return byte >= 0x80 && byte <= 0xbf; }

// The rest of a UTF-8 character after its first byte; a byte that does not
// continue it is left for the next key.
void read_rest_of_character(int first) {
    const int more = first >= 0xf0 ? 3 : first >= 0xe0 ? 2 : first >= 0xc0 ? 1 : 0;
    for (int i = 0; i < more; ++i) {
        const int byte = read_byte_of_same_key();
        if (byte < 0) return;
        if (!continuation(byte)) {
            pushed_back = byte;
            return;
        }
    }
}

// After ESC "[": parameter and intermediate bytes up to the final byte
// (0x40 to 0x7e). The Linux console's F1 to F5 are ESC "[" "[" and a letter.
void read_rest_of_control_sequence() {
    int byte = read_byte_of_same_key();
    if (byte == '[') {
        read_byte_of_same_key();
        return;
    }
    while (byte >= 0x20 && byte <= 0x3f) byte = read_byte_of_same_key();
    if (byte >= 0 && !(byte >= 0x40 && byte <= 0x7e)) pushed_back = byte;
}

// After ESC: the rest of the key it starts. ESC alone is the Escape key;
// ESC and a character at once is that character with Alt (Meta).
void read_rest_of_escape() {
    const int byte = read_byte_of_same_key();
    if (byte < 0) return;
    if (byte == '[') {
        read_rest_of_control_sequence();
    } else if (byte == 'O') {
        read_byte_of_same_key();  // SS3: one more byte (F1 to F4, keypad)
    } else if (byte == ESCAPE) {
        pushed_back = byte;  // Escape pressed twice
    } else {
        read_rest_of_character(byte);
    }
}

// The bytes a terminal sends for one key press: an escape sequence or a
// whole UTF-8 character count once.
void read_key_from_terminal() {
    const int first = read_byte();
    if (first < 0) {
        input_ended = true;
    } else if (first == ESCAPE) {
        read_rest_of_escape();
    } else {
        read_rest_of_character(first);
    }
}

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

    // A signal ignored from the start (SIGINT in a background job of a
    // script, SIGPIPE ignored by the parent) stays ignored.
    for (int signal_number : fatal_signals) {
        if (!ignored_from_start(signal_number)) install(signal_number, restore_and_die, 0);
    }
    for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number) {
        if (!ignored_from_start(signal_number)) install(signal_number, restore_and_die, 0);
    }
    install(SIGTSTP, restore_and_stop, SA_RESTART);
    std::atexit(end_key_input);
    apply(key_settings);
}

void end_key_input() {
    if (!on_terminal) {
        return;
    }
    restore_settings();
}

bool key_input_ended() { return input_ended; }

void wait_key() {
    std::fflush(stdout);
    if (input_ended) {
        return;
    }
    if (on_terminal) {
        read_key_from_terminal();
    } else if (read_byte() < 0) {
        // End of input, or an error that will not go away: no wait can be
        // satisfied any more.
        input_ended = true;
    }
}
