// A line on standard error that says how far a long run has got, for a user
// watching a terminal: shown only when standard error is a terminal (and
// standard output is not) and the run has taken more than a second,
// rewritten in place a few times a second within the terminal's width of the
// moment, and wiped when the run ends (or is ended by Ctrl-C or a signal).
// A job in the background draws nothing, and the time it spent stopped
// counts neither for the second nor for the time left.
#ifndef PROGRAM_SUPPORT_PROGRESS_H
#define PROGRAM_SUPPORT_PROGRESS_H

#include <cstdint>

struct Progress {
    const char* program;
    const char* doing;  // "flips of 12 factors", short: a narrow terminal's line drops the counts, then this
    const char* unit;   // "bracketings"
    std::int64_t total;
    std::int64_t next_look;  // the count at which the clock is read again
    double started;          // seconds, on a steady clock
    double last_shown;
    double last_look;
    double stopped;          // seconds the process spent stopped since started
    bool on_terminal;
    bool showing;
};

void begin_progress(Progress& progress, const char* program, const char* doing, const char* unit,
                    std::int64_t total);

// Cheap enough to call for every item: the clock is read only every few
// thousand items.
void report_progress(Progress& progress, std::int64_t done);

void end_progress(Progress& progress);

// Takes a line that stands on the terminal off it, for an end of the run
// that does not pass through end_progress (a failed write of the output),
// so that what is said next starts a row of its own and the shell's prompt
// finds the row blank.
void wipe_progress_line();

#endif
