// Key input on the Windows console, through the C runtime's _getch: no echo,
// no Enter, and the console itself is left as it is.
#include "key_input.h"

#include <cstdio>

#include <conio.h>

namespace {

// _getch hands an arrow or function key over in two calls: first 0 or 0xE0,
// then the key's own code. Both belong to the one key press.
constexpr int EXTENDED_KEY_PREFIXES[] = {0x00, 0xE0};

bool is_extended_key_prefix(int code) {
    for (int prefix : EXTENDED_KEY_PREFIXES) {
        if (code == prefix) return true;
    }
    return false;
}

}  // namespace

void begin_key_input() {}
void end_key_input() {}

// The console always has another key to give.
bool key_input_ended() { return false; }

void wait_key() {
    std::fflush(stdout);
    if (is_extended_key_prefix(_getch())) _getch();
}
