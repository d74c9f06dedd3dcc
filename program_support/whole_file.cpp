/*
 * Ends a directly written stream, reporting only the first failure found here and leaving
 * `pending` without a file.
 */
#include "whole_file.h"

#include <cerrno>
#include <cstring>

bool finish_direct_file(PendingFile& pending, bool written, char* error, std::size_t error_size) {
    bool ok = written;
    if (std::fflush(pending.file) != 0) {
        if (ok) std::snprintf(error, error_size, "%s", std::strerror(errno));
        ok = false;
    }
    // fclose stands before `ok` in the test so that the stream is closed even after an earlier
    // failure.
    if (std::fclose(pending.file) != 0 && ok) {
        std::snprintf(error, error_size, "%s", std::strerror(errno));
        ok = false;
    }
    pending.file = nullptr;
    pending.direct = false;
    return ok;
}
