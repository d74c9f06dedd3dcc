// SDL's Windows driver takes its events from the thread's message queue,
// which SDL_PollEvent has just emptied: the wait is for the next message.
// MWMO_INPUTAVAILABLE also returns for a message that arrived while SDL was
// reading the queue but that it left there.
#include "input_event.h"

#include <windows.h>

namespace raster {

void wait_for_window_events(int timeout_ms) {
    MsgWaitForMultipleObjectsEx(0, nullptr, timeout_ms < 0 ? INFINITE : static_cast<DWORD>(timeout_ms), QS_ALLINPUT,
                                MWMO_INPUTAVAILABLE);
}

}  // namespace raster
