// The windowed programs' module is windowed_programs.so beside the program,
// found through /proc/self/exe, so that a program started by any path or
// from any folder loads the module built with it, never one on a search
// path.
#include "windowed_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

constexpr const char* MODULE = "windowed_programs.so";
constexpr const char* ENTRY = "run_windowed_program";

}  // namespace

int open_windowed_program(const char* program) {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof path) {
        std::fprintf(stderr, "%s: cannot find the folder of this program to load %s: %s\n", program, MODULE,
                     length < 0 ? std::strerror(errno) : "its name is too long");
        return 1;
    }
    path[length] = '\0';
    char* slash = std::strrchr(path, '/');
    const std::size_t folder = slash == nullptr ? 0 : static_cast<std::size_t>(slash - path) + 1;
    if (folder + std::strlen(MODULE) >= sizeof path) {
        std::fprintf(stderr, "%s: the name of this program's folder is too long to load %s\n", program, MODULE);
        return 1;
    }
    std::strcpy(path + folder, MODULE);
    // RTLD_NOW: a module that does not fit fails here, with dlerror's reason,
    // rather than at its first call.
    void* module = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        std::fprintf(stderr, "%s: cannot load the windows of the programs: %s\n", program, dlerror());
        return 1;
    }
    using Entry = int (*)(const char*);
    void* entry = dlsym(module, ENTRY);
    if (entry == nullptr) {
        std::fprintf(stderr, "%s: %s has no %s: %s\n", program, path, ENTRY, dlerror());
        return 1;
    }
    return reinterpret_cast<Entry>(entry)(program);
}
