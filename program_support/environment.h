// The process's environment, changed the same way on every platform.
#ifndef PROGRAM_SUPPORT_ENVIRONMENT_H
#define PROGRAM_SUPPORT_ENVIRONMENT_H

// Sets the variable `name` to `value`, replacing any value it had, for what
// reads the environment afterwards (SDL, choosing its video driver). `name`
// must be non-empty and hold no '='. False when it cannot be set (no memory).
// One source per platform (platform/environment_*.cpp); none in the
// browser, where no program sets one.
bool set_environment(const char* name, const char* value);

#endif
