#include "environment.h"

#include <stdlib.h>

bool set_environment(const char* name, const char* value) { return setenv(name, value, 1) == 0; }
