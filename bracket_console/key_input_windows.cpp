// Key input on the Windows console, through the C runtime.
#include "key_input.h"

#include <cstdio>

#include <conio.h>

void begin_key_input() {}
void end_key_input() {}

void wait_key() {
    std::fflush(stdout);
    _getch();
}
