#include "progress.h"

#include "progress_terminal.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

constexpr double SHOW_AFTER = 1.0;     // seconds of the run, stops not counted: shorter runs never show a line
constexpr double SHOW_EVERY = 0.25;    // seconds between rewrites
constexpr std::int64_t LOOK_EVERY = 4096;  // items between looks at the clock

// When the terminal cannot tell its width.
constexpr int DEFAULT_COLUMNS = 80;
// The longest line, however wide the terminal.
constexpr int MOST_WIDTH = 160;

// Whether a line stands on the terminal, and the width it was fitted to, for
// a wipe that a signal handler may do as well.
volatile std::sig_atomic_t line_shown = 0;
volatile std::sig_atomic_t shown_width = DEFAULT_COLUMNS - 1;

double now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The line stays off the terminal's last column: a character there leaves
// many terminals about to wrap, and a blank after it would.
int line_width() {
    const int columns = progress_terminal_columns();
    const int width = (columns > 0 ? columns : DEFAULT_COLUMNS) - 1;
    if (width < 1) return 1;
    return width < MOST_WIDTH ? width : MOST_WIDTH;
}

// "\r", `width` blanks, "\r": the whole line as wide as it may be now (the
// echo of a ^C after the text included), and no wider, since after the
// window narrowed a wider wipe would wrap onto a line of its own. Wiped with
// blanks rather than an escape sequence, so that any terminal (and the
// Windows console) shows it the same. Returns the bytes put in `out`, which
// holds MOST_WIDTH + 2.
int put_wipe(char* out, int width) {
    out[0] = '\r';
    for (int i = 1; i <= width; ++i) out[i] = ' ';
    out[width + 1] = '\r';
    return width + 2;
}

void wipe_line(int width) {
    char blank[MOST_WIDTH + 2];
    // write(2) rather than stdio: this also runs in a signal handler.
    if (write(STDERR_FILENO, blank, static_cast<std::size_t>(put_wipe(blank, width))) < 0) return;
    line_shown = 0;
}

// Ctrl-C must end the run at once, as it would without the line, but not
// leave half a progress line at the shell's prompt. A job in the background
// leaves the terminal alone.
void on_signal(int signal_number) {
    if (line_shown != 0 && progress_terminal_in_front()) wipe_line(shown_width);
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

// The fullest form that fits `width`: a line longer than the terminal would
// wrap, and the carriage return would then rewrite only its last part. The
// counts go first, then the names; the last form is cut if it must be.
int compose(const Progress& p, std::int64_t done, int percent, const char* left, int width, char* line,
            std::size_t size) {
    const long long d = static_cast<long long>(done), total = static_cast<long long>(p.total);
    int length = std::snprintf(line, size, "%s: %s: %d%% (%lld of %lld %s), %s left", p.program, p.doing, percent,
                               d, total, p.unit, left);
    if (length > width) length = std::snprintf(line, size, "%s: %s: %d%% (%lld of %lld), %s left", p.program,
                                               p.doing, percent, d, total, left);
    if (length > width) length = std::snprintf(line, size, "%s: %s: %d%%, %s left", p.program, p.doing, percent, left);
    if (length > width) length = std::snprintf(line, size, "%d%%, %s left", percent, left);
    if (length < 0) return -1;
    return length > width ? width : length;
}

void show(Progress& p, std::int64_t done, double elapsed) {
    const double fraction = p.total > 0 ? static_cast<double>(done) / static_cast<double>(p.total) : 0.0;
    if (fraction <= 0.0) return;
    if (!progress_terminal_in_front()) {
        // Put in the background: what it drew is under the shell's output now.
        p.showing = false;
        line_shown = 0;
        return;
    }
    char left[32];
    format_duration(elapsed / fraction - elapsed, left);
    const int width = line_width();
    char out[2 * MOST_WIDTH + 128];
    const int wipe = put_wipe(out, width);
    const int length = compose(p, done, static_cast<int>(fraction * 100.0), left, width, out + wipe,
                               sizeof out - static_cast<std::size_t>(wipe));
    if (length < 0) return;
    // Marked as shown before it is: a signal that comes the moment the line
    // is on the terminal (as Ctrl-C typed on seeing it does) finds it marked
    // and wipes it; one that comes before wipes a row still blank.
    shown_width = width;
    line_shown = 1;
    if (write(STDERR_FILENO, out, static_cast<std::size_t>(wipe + length)) < 0) {
        line_shown = 0;
        return;
    }
    p.showing = true;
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
    p.last_look = p.started;
    p.stopped = 0.0;
    // Output on the same terminal shows how far the run is by itself, and a
    // line rewritten in place would cut into it.
    p.on_terminal = isatty(STDERR_FILENO) != 0 && isatty(STDOUT_FILENO) == 0;
    p.showing = false;
    if (p.on_terminal) {
        install(SIGINT);
        install(SIGTERM);
        progress_terminal_watch_stops();
        progress_terminal_was_stopped();  // a continuation before this run is none of its own
    }
}

void report_progress(Progress& p, std::int64_t done) {
    if (done < p.next_look || !p.on_terminal) return;
    p.next_look = done + LOOK_EVERY;
    const double t = now();
    if (progress_terminal_was_stopped()) {
        // Stopped from about the look before until now (a look's worth of
        // work at most is taken for the stop), and the shell has written on
        // the terminal since.
        p.stopped += t - p.last_look;
        p.showing = false;
        line_shown = 0;
    }
    p.last_look = t;
    const double elapsed = t - p.started - p.stopped;
    if (elapsed < SHOW_AFTER || t - p.last_shown < SHOW_EVERY) return;
    p.last_shown = t;
    show(p, done, elapsed);
}

void wipe_progress_line() {
    if (line_shown != 0 && progress_terminal_in_front()) wipe_line(shown_width);
}

void end_progress(Progress& p) {
    if (p.showing && progress_terminal_in_front()) wipe_line(line_width());
    p.showing = false;
    line_shown = 0;
}
