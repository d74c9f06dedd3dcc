// What the event waits of every platform make of one SDL event.
#ifndef RASTER_INPUT_EVENT_H
#define RASTER_INPUT_EVENT_H

#include "display.h"

namespace raster {

// A close request, a key press, a left click or a resize, as
// wait_input_event hands it over; false for every other event.
bool input_of(const SDL_Event& event, InputEvent& input);

// Key presses the window system delivered and SDL did not pass on (platform/
// key_press_recovery_*.cpp), shown every event SDL hands over, in order (on
// X they are also watched as SDL queues them, through SDL's event filter).
// recovered_key_press gives the next lost press once the presses before it
// are out, each as the press of its key SDL reported last. On X the X events
// are watched from begin_key_press_recovery on, which the start of the
// window calls (platform_start_posix.cpp); there is none elsewhere.
void begin_key_press_recovery();
void note_event_for_recovery(const SDL_Event& event);
bool recovered_key_press(InputEvent& press);

// Blocks until the window system may have an event for SDL, a signal comes
// or timeout_ms (0 and up; negative: no limit) has passed: the desktop's
// waits call it when SDL_PollEvent has found nothing, so that a program
// left alone sleeps rather than looks (SDL 1.2's own SDL_WaitEvent looks a
// hundred times a second). On X it waits on the connection's descriptor,
// on Windows on the thread's message queue (platform/event_wait_*.cpp).
void wait_for_window_events(int timeout_ms);

}  // namespace raster

#endif
