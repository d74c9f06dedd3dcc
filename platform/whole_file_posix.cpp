#include "whole_file.h"

#include "partial_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// Another run's clean-up may have locked and removed the file between our
// mkstemp and our lock; then the descriptor is of a file no longer at the path.
bool still_at(const char* path, int fd) {
    struct stat opened, named;
    return fstat(fd, &opened) == 0 && lstat(path, &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

constexpr int NAME_ATTEMPTS = 100;

}  // namespace

bool begin_whole_file(const char* path, PendingFile& pending, char* error, std::size_t error_size) {
    int fd = -1;
    for (int attempt = 0; attempt < NAME_ATTEMPTS && fd < 0; ++attempt) {
        if (std::snprintf(pending.temporary, sizeof pending.temporary, "%s%sXXXXXX", path, PARTIAL_INFIX) >=
            static_cast<int>(sizeof pending.temporary)) {
            std::snprintf(error, error_size, "path too long");
            return false;
        }
        note_partial_file(pending.temporary);  // before mkstemp: a signal may come the moment the file exists
        fd = mkstemp(pending.temporary);
        if (fd < 0) {
            forget_partial_file();
            std::snprintf(error, error_size, "%s", std::strerror(errno));
            return false;
        }
        // Held until the file is in place or removed: the mark of a live
        // writer that another run's clean-up respects. flock, not fcntl
        // locks, which a process loses when it closes any descriptor of the
        // file and which never conflict within one process.
        while (flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
        if (!still_at(pending.temporary, fd)) {
            close(fd);
            fd = -1;
        }
    }
    if (fd < 0) {
        forget_partial_file();
        std::snprintf(error, error_size, "its temporary file was removed by another run, again and again");
        return false;
    }
    // mkstemp makes the file private; give it the mode a plain new file gets.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    pending.file = fdopen(fd, "wb");
    if (pending.file == nullptr) {
        std::snprintf(error, error_size, "%s", std::strerror(errno));
        unlink(pending.temporary);
        close(fd);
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
    // Renamed or removed while the lock is still held (closing drops it):
    // once unlocked, the temporary's name would look abandoned.
    if (ok && std::rename(pending.temporary, path) != 0) {
        std::snprintf(error, error_size, "%s", std::strerror(errno));
        ok = false;
    }
    if (!ok) unlink(pending.temporary);
    if (std::fclose(pending.file) != 0 && ok) {
        // Already in place, but not whole: a failed close can mean lost data.
        std::snprintf(error, error_size, "%s", std::strerror(errno));
        unlink(path);
        ok = false;
    }
    pending.file = nullptr;
    forget_partial_file();
    return ok;
}

void remove_partial_file_if_abandoned(const char* path) {
    const int fd = open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    // A writer holds its lock from just after it made the file until the
    // file is renamed away, so a lock had here means nobody writes it; and a
    // file still at the path once locked is the one that was opened.
    if (flock(fd, LOCK_EX | LOCK_NB) == 0 && still_at(path, fd)) unlink(path);
    close(fd);
}

int check_directory(const char* path) {
    struct stat info;
    if (stat(path, &info) != 0) return errno;
    return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
}

bool list_directory(const char* directory, void (*visit)(const char* name, void* context), void* context) {
    DIR* listing = opendir(directory);
    if (listing == nullptr) return false;
    while (const dirent* entry = readdir(listing)) visit(entry->d_name, context);
    closedir(listing);
    return true;
}
