// A file that appears under its name only once it is complete: it is written
// under a temporary name beside its place, forced to disk, and renamed into
// place, so a failure leaves no partial file. From before the temporary
// exists until it is in place or removed, its name is noted for the signal
// handlers (partial_files.h). One source per platform.
//
// What is already at the path decides where the bytes go:
// - a symbolic link: its final target is replaced, the temporary made
//   beside the target, and the link stays;
// - a regular file: replaced, keeping its permissions (and, where the user
//   may, its owner); refused when it has other hard links, which a rename
//   would part from it;
// - a character device or a FIFO (/dev/null, a pipe someone reads): written
//   directly, with no temporary and no rename; a FIFO nobody reads is
//   refused rather than waited on;
// - anything else (a directory, a block device, a socket): refused.
#ifndef PROGRAM_SUPPORT_WHOLE_FILE_H
#define PROGRAM_SUPPORT_WHOLE_FILE_H

#include <cstddef>
#include <cstdio>

constexpr std::size_t PATH_CAPACITY = 4096;

struct PendingFile {
    std::FILE* file = nullptr;  // open for binary writing
    char temporary[PATH_CAPACITY] = "";  // "<target>.partial-XXXXXX"; empty when written directly
    char target[PATH_CAPACITY] = "";     // the path with its symbolic links followed
    bool direct = false;                 // into a device or FIFO: nothing to rename or remove
};

// Opens a new temporary file beside the file `path` names, or that file itself
// when it is a device or FIFO. On failure returns false with the reason in
// `error`.
bool begin_whole_file(const char* path, PendingFile& pending, char* error, std::size_t error_size);

// Closes the file and, if `written` is true and nothing fails, puts it in
// place at `path` (at its target, through symbolic links); otherwise removes
// it. A device or FIFO is only flushed and closed. Returns whether the file is in place.
// A reason is written to `error` only for a failure found here.
bool finish_whole_file(const char* path, PendingFile& pending, bool written, char* error, std::size_t error_size);

// For the platforms' finish_whole_file: flushes and closes a file written
// directly into a device or FIFO, which has no disk to force it to, and
// nothing to rename or remove. Returns false, with the reason in `error`
// for a failure found here, when `written` is false or that fails.
bool finish_direct_file(PendingFile& pending, bool written, char* error, std::size_t error_size);

// Paths are UTF-8 on every platform; on Windows these, the temporaries and
// the command line (platform/program_start_windows.cpp) go through the
// wide-character calls, so that any Unicode name works.

// 0 when `path` names a directory; ENOTDIR when it names something else;
// otherwise why it cannot be looked up (an errno value).
int check_directory(const char* path);

// Calls `visit` with each name in `directory` (UTF-8). Returns false when the
// directory cannot be read.
bool list_directory(const char* directory, void (*visit)(const char* name, void* context), void* context);

#endif
