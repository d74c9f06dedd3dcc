// A lost X server connection ends the program at once.
#ifndef RASTER_X11_CONNECTION_LOSS_H
#define RASTER_X11_CONNECTION_LOSS_H

namespace raster {

// Call after the window is open (SDL installs handlers of its own while it
// starts). When the connection to the X server breaks (the server ended,
// the window was killed), Xlib's default is exit(), whose SDL_Quit then spins
// on the dead connection. This writes one line to stderr and ends the process
// with status 1 without running any exit handler.
void end_on_x11_connection_loss();

}  // namespace raster

#endif
