#include "progress.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

constexpr double SHOW_AFTER = 1.0;     // seconds: shorter runs never show a line
constexpr double SHOW_EVERY = 0.25;    // seconds between rewrites
constexpr std::int64_t LOOK_EVERY = 4096;  // items between looks at the clock

// The terminal's line is wiped with blanks rather than an escape sequence, so
// that any terminal (and the Windows console) shows it the same.
constexpr int LINE_WIDTH = 79;

volatile std::sig_atomic_t line_shown = 0;

double now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void wipe_line() {
    static char blank[LINE_WIDTH + 2];
    if (blank[0] == 0) {
        std::memset(blank, ' ', sizeof blank);
        blank[0] = '\r';
        blank[LINE_WIDTH + 1] = '\r';
    }
    // write(2) rather than stdio: this also runs in a signal handler.
    if (write(STDERR_FILENO, blank, sizeof blank) < 0) return;
}

// Ctrl-C must end the run at once, as it would without the line, but not
// leave half a progress line at the shell's prompt.
void on_signal(int signal_number) {
    if (line_shown) wipe_line();
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

void install(int signal_number) {
    void (*previous)(int) = std::signal(signal_number, on_signal);
    // A signal the shell told us to ignore (a background job) stays ignored,
    // and one the program handles itself stays its own.
    if (previous != SIG_DFL) std::signal(signal_number, previous);
}

// "1:05" or "2:03:10", hours only when there are any.
void format_duration(double seconds, char (&out)[32]) {
    // Capped, so that a wild estimate at the very start cannot overflow.
    constexpr double MOST = 999.0 * 3600.0;
    const int whole = static_cast<int>((seconds < MOST ? seconds : MOST) + 0.5);
    if (whole >= 3600) {
        std::snprintf(out, sizeof out, "%d:%02d:%02d", whole / 3600, whole / 60 % 60, whole % 60);
    } else {
        std::snprintf(out, sizeof out, "%d:%02d", whole / 60, whole % 60);
    }
}

void show(Progress& p, std::int64_t done, double elapsed) {
    const double fraction = p.total > 0 ? static_cast<double>(done) / static_cast<double>(p.total) : 0.0;
    if (fraction <= 0.0) return;
    char left[32];
    format_duration(elapsed / fraction - elapsed, left);
    const int percent = static_cast<int>(fraction * 100.0);
    char line[LINE_WIDTH + 128];
    int length = std::snprintf(line, sizeof line, "%s: %s: %d%% (%lld of %lld %s), %s left", p.program, p.doing,
                               percent, static_cast<long long>(done), static_cast<long long>(p.total), p.unit, left);
    // A line longer than the terminal would wrap, and the carriage return
    // would then rewrite only its last part: the counts go first.
    if (length > LINE_WIDTH) {
        length = std::snprintf(line, sizeof line, "%s: %s: %d%% (%lld of %lld), %s left", p.program, p.doing, percent,
                               static_cast<long long>(done), static_cast<long long>(p.total), left);
    }
    if (length > LINE_WIDTH) {
        length = std::snprintf(line, sizeof line, "%s: %s: %d%%, %s left", p.program, p.doing, percent, left);
    }
    if (length < 0) return;
    if (length > LINE_WIDTH) length = LINE_WIDTH;
    wipe_line();
    if (write(STDERR_FILENO, line, static_cast<std::size_t>(length)) < 0) return;
    p.showing = true;
    line_shown = 1;
}

}  // namespace

void begin_progress(Progress& p, const char* program, const char* doing, const char* unit, std::int64_t total) {
    p.program = program;
    p.doing = doing;
    p.unit = unit;
    p.total = total;
    p.next_look = LOOK_EVERY;
    p.started = now();
    p.last_shown = p.started;
    // Output on the same terminal shows how far the run is by itself, and a
    // line rewritten in place would cut into it.
    p.on_terminal = isatty(STDERR_FILENO) != 0 && isatty(STDOUT_FILENO) == 0;
    p.showing = false;
    if (p.on_terminal) {
        install(SIGINT);
        install(SIGTERM);
    }
}

void report_progress(Progress& p, std::int64_t done) {
    if (done < p.next_look || !p.on_terminal) return;
    p.next_look = done + LOOK_EVERY;
    const double t = now();
    if (t - p.started < SHOW_AFTER || t - p.last_shown < SHOW_EVERY) return;
    p.last_shown = t;
    show(p, done, t - p.started);
}

void end_progress(Progress& p) {
    if (p.showing) wipe_line();
    p.showing = false;
    line_shown = 0;
}
