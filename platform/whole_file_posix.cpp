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
// As the kernel's own limit on a path's links.
constexpr int LINK_HOPS = 40;

// Follows `path`'s symbolic links, the last component's too, into
// `pending.target`, leaving `found` as lstat saw the end (st_mode 0 when
// nothing is there yet). A relative link is read from the link's folder.
bool follow_links(const char* path, PendingFile& pending, struct stat& found, char* error, std::size_t error_size) {
    char* target = pending.target;
    if (std::snprintf(target, PATH_CAPACITY, "%s", path) >= static_cast<int>(PATH_CAPACITY)) {
        std::snprintf(error, error_size, "path too long");
        return false;
    }
    for (int hop = 0; hop <= LINK_HOPS; ++hop) {
        if (lstat(target, &found) != 0) {
            // Nothing there (or not to be looked at): the temporary's own
            // creation then says what is wrong, if anything.
            found.st_mode = 0;
            return true;
        }
        if (!S_ISLNK(found.st_mode)) return true;
        char link[PATH_CAPACITY];
        const ssize_t length = readlink(target, link, sizeof link - 1);
        if (length < 0) {
            std::snprintf(error, error_size, "%s", std::strerror(errno));
            return false;
        }
        link[length] = '\0';
        const char* slash = std::strrchr(target, '/');
        if (link[0] == '/' || slash == nullptr) {
            std::memcpy(target, link, static_cast<std::size_t>(length) + 1);
        } else {
            const std::size_t folder = static_cast<std::size_t>(slash - target) + 1;
            if (folder + static_cast<std::size_t>(length) + 1 > PATH_CAPACITY) {
                std::snprintf(error, error_size, "path too long");
                return false;
            }
            std::memcpy(target + folder, link, static_cast<std::size_t>(length) + 1);
        }
    }
    std::snprintf(error, error_size, "%s", std::strerror(ELOOP));
    return false;
}

// A device or FIFO gets the bytes as they are written. O_NONBLOCK only for the
// open: a FIFO with no reader fails at once (ENXIO) instead of blocking until
// one comes.
bool open_directly(PendingFile& pending, char* error, std::size_t error_size) {
    const int fd = open(pending.target, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENXIO) {
            std::snprintf(error, error_size, "nobody reads the FIFO");
        } else {
            std::snprintf(error, error_size, "%s", std::strerror(errno));
        }
        return false;
    }
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 || (pending.file = fdopen(fd, "wb")) == nullptr) {
        std::snprintf(error, error_size, "%s", std::strerror(errno));
        close(fd);
        return false;
    }
    pending.direct = true;
    return true;
}

// The temporary takes the place of a file there: it gets its owner where
// the user may give it (a group of theirs; any, as root) and its permissions,
// in that order, since a change of owner clears set-user-ID bits.
void take_on(int fd, const struct stat& replaced) {
    if (fchown(fd, replaced.st_uid, replaced.st_gid) != 0 && fchown(fd, static_cast<uid_t>(-1), replaced.st_gid) != 0) {
        // Not the user's to give: the file becomes theirs, like any they write.
    }
    fchmod(fd, replaced.st_mode & 07777);
}

}  // namespace

bool begin_whole_file(const char* path, PendingFile& pending, char* error, std::size_t error_size) {
    pending.direct = false;
    pending.temporary[0] = '\0';
    struct stat found;
    if (!follow_links(path, pending, found, error, error_size)) return false;
    if (S_ISCHR(found.st_mode) || S_ISFIFO(found.st_mode)) return open_directly(pending, error, error_size);
    if (S_ISDIR(found.st_mode)) {
        std::snprintf(error, error_size, "%s", std::strerror(EISDIR));
        return false;
    }
    if (found.st_mode != 0 && !S_ISREG(found.st_mode)) {
        std::snprintf(error, error_size, "it is neither a regular file, a character device nor a FIFO");
        return false;
    }
    if (S_ISREG(found.st_mode) && found.st_nlink > 1) {
        std::snprintf(error, error_size,
                      "it has %lu names (hard links), which replacing it would part; remove the others first",
                      static_cast<unsigned long>(found.st_nlink));
        return false;
    }
    int fd = -1;
    for (int attempt = 0; attempt < NAME_ATTEMPTS && fd < 0; ++attempt) {
        if (std::snprintf(pending.temporary, sizeof pending.temporary, "%s%sXXXXXX", pending.target, PARTIAL_INFIX) >=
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
    if (S_ISREG(found.st_mode)) {
        take_on(fd, found);
    } else {
        // mkstemp makes the file private; give it the mode a plain new file gets.
        const mode_t mask = umask(0);
        umask(mask);
        fchmod(fd, 0666 & ~mask);
    }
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


bool finish_whole_file(const char*, PendingFile& pending, bool written, char* error, std::size_t error_size) {
    // No fsync for a device or FIFO: it has no disk to force it to (EINVAL).
    if (pending.direct) return finish_direct_file(pending, written, error, error_size);
    const char* path = pending.target;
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
