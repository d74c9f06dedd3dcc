// The Windows C runtime has no setenv; _putenv_s is its way, and getenv
// (SDL's too) reads what it sets.
#include "environment.h"

#include <stdlib.h>

bool set_environment(const char* name, const char* value) { return _putenv_s(name, value) == 0; }
