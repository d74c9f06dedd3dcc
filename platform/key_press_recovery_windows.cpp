// SDL's Windows driver reports every press, however fast the presses come:
// nothing to recover.
#include "input_event.h"

namespace raster {

void note_event_for_recovery(const SDL_Event&) {}

bool recovered_key_press(InputEvent&) { return false; }

}  // namespace raster
