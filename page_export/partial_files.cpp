/*
 * Holds one partial file's path for a signal handler to read and, separately, sweeps a directory
 * for partial files of pictures, picked by name and passed to remove_partial_file_if_abandoned.
 */
#include "partial_files.h"

#include <dirent.h>

#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

// Read by the signal handler.
std::atomic<const char*> partial_path{nullptr};
// A handler waiting for a lock held by the thread it interrupted would never return.
static_assert(std::atomic<const char*>::is_always_lock_free, "the signal handler reads it");

// Matches a whole picture name, the infix, then exactly PARTIAL_RANDOM_CHARACTERS letters or
// digits.
bool is_partial_of_a_picture(const char* name, bool (*is_picture_name)(const char*, int)) {
    const char* infix = std::strstr(name, PARTIAL_INFIX);
    if (infix == nullptr || !is_picture_name(name, static_cast<int>(infix - name))) return false;
    const char* random = infix + std::strlen(PARTIAL_INFIX);
    if (std::strlen(random) != static_cast<std::size_t>(PARTIAL_RANDOM_CHARACTERS)) return false;
    for (const char* c = random; *c != '\0'; ++c) {
        if (!std::isalnum(static_cast<unsigned char>(*c))) return false;
    }
    return true;
}

}  // namespace

// Keeps the pointer, not a copy: the characters must stay valid until the path is forgotten or
// replaced.
void note_partial_file(const char* path) { partial_path.store(path); }

void forget_partial_file() { partial_path.store(nullptr); }

const char* partial_file_being_written() { return partial_path.load(); }

void remove_stale_partial_files(const char* directory, bool (*is_picture_name)(const char* name, int length)) {
    DIR* listing = opendir(directory);
    if (listing == nullptr) return;  // an unreadable folder is reported when the pictures are written
    while (const dirent* entry = readdir(listing)) {
        if (!is_partial_of_a_picture(entry->d_name, is_picture_name)) continue;
        char path[4096];
        // A path that would be cut short is skipped, as it could name another file.
        if (std::snprintf(path, sizeof path, "%s/%s", directory, entry->d_name) < static_cast<int>(sizeof path)) {
            remove_partial_file_if_abandoned(path);
        }
    }
    closedir(listing);
}
