// Standard output that could not be written is an error the user must hear
// of: a walk or a listing lost on a full disk must not end with status 0.
#ifndef PROGRAM_SUPPORT_STANDARD_OUTPUT_H
#define PROGRAM_SUPPORT_STANDARD_OUTPUT_H

// Flushes standard output. If that or any earlier write to it failed, it
// says so on standard error ("PROGRAM: cannot write the output: REASON") and
// ends the process with status 1 through exit(), so that exit handlers run.
// A reader that went away (EPIPE, with SIGPIPE ignored) ends it the same way
// but without a message, as a filter in a pipeline is expected to end.
void finish_standard_output(const char* program);

// For a write to standard output that has just failed with `reported`
// (errno, 0 when unknown): says why, as above, or nothing for a reader that
// went away, and ends the process with status 1 through exit().
[[noreturn]] void end_on_failed_output(const char* program, int reported);

#endif
