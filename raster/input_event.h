// What the event waits of every platform make of one SDL event.
#ifndef RASTER_INPUT_EVENT_H
#define RASTER_INPUT_EVENT_H

#include "display.h"

namespace raster {

// A close request, a key press or a left click, as wait_input_event hands it
// over; false for every other event.
bool input_of(const SDL_Event& event, InputEvent& input);

}  // namespace raster

#endif
