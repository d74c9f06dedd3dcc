// Key input in a web browser. Standard output goes to the page, which shows
// it as a terminal would; a key press is any keydown on the page. Key presses
// are counted as they come, so that keys typed while a page is printing are
// not lost, and each wait takes one. A tap, a click or the page's "Next"
// button counts as a key press too; the page's script counts those.
#include "key_input.h"

#include <emscripten.h>

#include <cstdio>

// A key held down sends repeated keydowns; like the windowed programs, which
// have key repeat off, it counts once. The page says which keys are the
// program's (a terminal sends nothing for Shift alone, and Ctrl+C copies).
// The names that the page and its tests share with this code are quoted, so
// that a closure-compiled script would keep them.
EM_JS(void, count_key_presses, (), {
    Module['keyPresses'] = 0;
    document.addEventListener('keydown', function(event) {
        if (event.repeat || (Module['isProgramKey'] && !Module['isProgramKey'](event))) return;
        Module['keyPresses']++;
    });
});

// The page's script counts the waits, so that it (and a test) knows when the
// output of a page is complete.
EM_JS(void, tell_page_waiting, (), {
    Module['pageWaits'] = (Module['pageWaits'] || 0) + 1;
    if (Module['onPageWait']) Module['onPageWait'](Module['pageWaits']);
});

EM_JS(int, take_key_press, (), {
    if (Module['keyPresses'] == 0) return Module['takePageTurn'] ? Module['takePageTurn']() : 0;
    Module['keyPresses']--;
    return 1;
});

namespace {
// Long enough to leave the browser idle between looks, short enough that a
// key turns the page without a visible delay.
constexpr unsigned POLL_INTERVAL_MS = 10;
bool counting = false;
}  // namespace

void begin_key_input() {
    if (counting) return;
    count_key_presses();
    counting = true;
}

void end_key_input() {}

// The page always has another key to give.
bool key_input_ended() { return false; }

// Built with -sASYNCIFY: each sleep hands the browser its turn to show the
// output and deliver the keys.
void wait_key() {
    std::fflush(stdout);
    tell_page_waiting();
    while (take_key_press() == 0) {
        emscripten_sleep(POLL_INTERVAL_MS);
    }
}
