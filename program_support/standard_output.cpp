#include "standard_output.h"

#include "progress.h"
#include "standard_descriptors.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

void finish_standard_output(const char* program) {
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    if (flushed && !std::ferror(stdout)) return;
    // errno is this flush's; when an earlier implicit flush failed and this
    // one had nothing left to write, errno says nothing.
    end_on_failed_output(program, flushed ? 0 : errno);
}

void end_on_failed_output(const char* program, int reported) {
    const int reason = write_failure_reason(reported);
    wipe_progress_line();
    if (reason != EPIPE) {
        std::fprintf(stderr, "%s: cannot write the output: %s\n", program,
                     reason != 0 ? std::strerror(reason) : "write error");
    }
    std::exit(1);
}
