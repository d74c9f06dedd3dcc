#include "x11_connection_loss.h"

#include <X11/Xlib.h>
#include <errno.h>  // program_invocation_short_name
#include <unistd.h>

#include <cstring>

namespace raster {

namespace {

void write_text(const char* text) {
    const ssize_t written = write(STDERR_FILENO, text, std::strlen(text));
    (void)written;  // nothing is left to tell if stderr is gone too
}

// Only what is safe on a broken connection: no Xlib call, no SDL call, no
// exit handler (SDL_Quit would wait on the dead connection for ever).
int end_process(Display*) {
    write_text(program_invocation_short_name);  // the name the program was started by
    write_text(": lost the connection to the X server\n");
    _exit(1);
}

}  // namespace

void end_on_x11_connection_loss() { XSetIOErrorHandler(end_process); }

}  // namespace raster
