/*
 * Remembers the one temporary being written, in an atomic pointer that a signal handler can read,
 * and separately clears a folder of leftovers. The clearing filters directory entries by name
 * alone, then leaves the decision whether a file is still in use to
 * remove_partial_file_if_abandoned.
 */
#include "partial_files.h"

#include "whole_file.h"

#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

// Read by the signal handler.
std::atomic<const char*> partial_path{nullptr};
static_assert(std::atomic<const char*>::is_always_lock_free, "the signal handler reads it");

bool is_partial_of_a_picture(const char* name, bool (*is_picture_name)(const char*, int)) {
    // For "a.png.partial-Ab12Cd" the infix starts at 5, so is_picture_name judges the first 5
    // characters, "a.png", and "Ab12Cd" must be the six random ones.
    const char* infix = std::strstr(name, PARTIAL_INFIX);
    if (infix == nullptr || !is_picture_name(name, static_cast<int>(infix - name))) return false;
    const char* random = infix + std::strlen(PARTIAL_INFIX);
    if (std::strlen(random) != static_cast<std::size_t>(PARTIAL_RANDOM_CHARACTERS)) return false;
    for (const char* c = random; *c != '\0'; ++c) {
        // The cast matters: isalnum is undefined for a negative char other than EOF.
        if (!std::isalnum(static_cast<unsigned char>(*c))) return false;
    }
    return true;
}

}  // namespace

void note_partial_file(const char* path) { partial_path.store(path); }

void forget_partial_file() { partial_path.store(nullptr); }

const char* partial_file_being_written() { return partial_path.load(); }

namespace {

struct StaleSearch {
    const char* directory;
    bool (*is_picture_name)(const char* name, int length);
};

void remove_if_stale(const char* name, void* context) {
    const StaleSearch& search = *static_cast<const StaleSearch*>(context);
    if (!is_partial_of_a_picture(name, search.is_picture_name)) return;
    char path[4096];
    // snprintf returns the length the whole path needs, so one that would be cut short is skipped,
    // not removed under a truncated name.
    if (std::snprintf(path, sizeof path, "%s/%s", search.directory, name) < static_cast<int>(sizeof path)) {
        remove_partial_file_if_abandoned(path);
    }
}

}  // namespace

void remove_stale_partial_files(const char* directory, bool (*is_picture_name)(const char* name, int length)) {
    StaleSearch search{directory, is_picture_name};
    // An unreadable folder is reported when the pictures are written.
    list_directory(directory, remove_if_stale, &search);
}
