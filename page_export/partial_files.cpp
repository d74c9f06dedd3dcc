#include "partial_files.h"

#include <dirent.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace {

// Read by the signal handler.
std::atomic<const char*> partial_path{nullptr};
static_assert(std::atomic<const char*>::is_always_lock_free, "the signal handler reads it");

constexpr int ENDING_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

void remove_and_die(int signal_number) {
    const char* path = partial_path.load();
    if (path != nullptr) unlink(path);
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);  // delivered when this handler returns
}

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

void note_partial_file(const char* path) { partial_path.store(path); }

void forget_partial_file() { partial_path.store(nullptr); }

void remove_partial_file_on_signals() {
    for (int signal_number : ENDING_SIGNALS) {
        struct sigaction action {};
        action.sa_handler = remove_and_die;
        sigemptyset(&action.sa_mask);
        for (int other : ENDING_SIGNALS) sigaddset(&action.sa_mask, other);
        sigaction(signal_number, &action, nullptr);
    }
}

void remove_stale_partial_files(const char* directory, bool (*is_picture_name)(const char* name, int length)) {
    DIR* listing = opendir(directory);
    if (listing == nullptr) return;  // an unreadable folder is reported when the pictures are written
    while (const dirent* entry = readdir(listing)) {
        if (!is_partial_of_a_picture(entry->d_name, is_picture_name)) continue;
        char path[4096];
        if (std::snprintf(path, sizeof path, "%s/%s", directory, entry->d_name) < static_cast<int>(sizeof path)) {
            unlink(path);
        }
    }
    closedir(listing);
}
