// Key input on Windows: from the console through the C runtime's _getch (no
// echo, no Enter, and the console itself is left as it is); from a file or a
// pipe one byte a wait, as on POSIX.
#include "key_input.h"

#include <windows.h>

#include <cstdio>

#include <conio.h>
#include <fcntl.h>
#include <io.h>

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

// _getch reads the console whatever standard input is, so with input
// redirected it would wait for keys nobody types. _isatty is no test: it
// is true for any character device, NUL among them; only a console handle
// has a console mode.
bool input_is_console() {
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
}

bool from_console = true;
bool input_ended = false;

}  // namespace

void begin_key_input() {
    from_console = input_is_console();
    // One byte a wait, as on POSIX: a CR LF is two, not turned into one.
    if (!from_console) _setmode(_fileno(stdin), _O_BINARY);
}
void end_key_input() {}

// The console always has another key to give.
bool key_input_ended() { return false; }

void wait_key() {
    std::fflush(stdout);
    if (from_console) {
        if (is_extended_key_prefix(_getch())) _getch();
        return;
    }
    if (input_ended) return;
    unsigned char key = 0;
    // A read error ends the input as its end does: the walk then runs out.
    if (_read(_fileno(stdin), &key, 1) != 1) input_ended = true;
}
