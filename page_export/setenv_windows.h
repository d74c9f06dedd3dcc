// setenv for the Windows C runtime, which has only _putenv_s. Given to
// main.cpp by the build, ahead of its own includes.
#ifndef PAGE_EXPORT_SETENV_WINDOWS_H
#define PAGE_EXPORT_SETENV_WINDOWS_H

#include <stdlib.h>

// Sets `name` to `value`, unless it is set and `overwrite` is 0. 0 on success.
inline int setenv(const char* name, const char* value, int overwrite) {
    if (overwrite == 0 && getenv(name) != nullptr) return 0;
    return _putenv_s(name, value) == 0 ? 0 : -1;
}

#endif
