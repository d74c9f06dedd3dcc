#include "whole_file.h"

#include "partial_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

bool begin_whole_file(const char* path, PendingFile& pending, char* error, std::size_t error_size) {
    if (std::snprintf(pending.temporary, sizeof pending.temporary, "%s%sXXXXXX", path, PARTIAL_INFIX) >=
        static_cast<int>(sizeof pending.temporary)) {
        std::snprintf(error, error_size, "path too long");
        return false;
    }
    note_partial_file(pending.temporary);  // before mkstemp: a signal may come the moment the file exists
    const int fd = mkstemp(pending.temporary);
    if (fd < 0) {
        forget_partial_file();
        std::snprintf(error, error_size, "%s", std::strerror(errno));
        return false;
    }
    // mkstemp makes the file private; give it the mode a plain new file gets.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    pending.file = fdopen(fd, "wb");
    if (pending.file == nullptr) {
        std::snprintf(error, error_size, "%s", std::strerror(errno));
        close(fd);
        unlink(pending.temporary);
        forget_partial_file();
        return false;
    }
    return true;
}

bool finish_whole_file(const char* path, PendingFile& pending, bool written, char* error, std::size_t error_size) {
    bool ok = written;
    if (std::fflush(pending.file) != 0 || fsync(fileno(pending.file)) != 0) {
        if (ok) std::snprintf(error, error_size, "%s", std::strerror(errno));
        ok = false;
    }
    if (std::fclose(pending.file) != 0 && ok) {
        std::snprintf(error, error_size, "%s", std::strerror(errno));
        ok = false;
    }
    pending.file = nullptr;
    if (ok && std::rename(pending.temporary, path) != 0) {
        std::snprintf(error, error_size, "%s", std::strerror(errno));
        ok = false;
    }
    if (!ok) unlink(pending.temporary);
    forget_partial_file();
    return ok;
}
