// The floor of an input's cost in a window: an SDL 1.2 program with the
// programs' own SDL settings (platform_start_posix.cpp) that, at each key or click, fills its 800 x 600 window
// with the other of black and white and flips. Nothing of ours is in it.
// With --sdl-defaults it leaves SDL's settings as SDL has them, which here
// draws through OpenGL on a software GL. With --resizable its window can be
// resized, as the explorer's can, and a resize is an input too: the window
// takes the new size, the other colour, and flips. It waits for events as the programs
// do, asleep on the X connection between SDL's looks (SDL_WaitEvent looks
// only every 10 ms, which would put up to 10 ms into every input's cost).
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <cstdlib>
#include <cstring>

namespace {

// XPending first: an event read off the connection while Xlib waited for a
// reply waits in the library, not on the descriptor.
bool next_event(SDL_Event& event, Display* display) {
    for (;;) {
        if (SDL_PollEvent(&event) == 1) return true;
        if (XPending(display) > 0) continue;
        pollfd readable{ConnectionNumber(display), POLLIN, 0};
        if (poll(&readable, 1, -1) < 0) return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool resizable = argc >= 2 && std::strcmp(argv[1], "--resizable") == 0;
    if (argc < 2 || std::strcmp(argv[1], "--sdl-defaults") != 0) {
        setenv("SDL_NO_SIGNAL_HANDLERS", "1", 0);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
        setenv("SDL_RENDER_DRIVER", "software", 0);
        setenv("SDL_MOUSE_FOCUS_CLICKTHROUGH", "1", 0);
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    const Uint32 flags = SDL_HWSURFACE | SDL_DOUBLEBUF | (resizable ? SDL_RESIZABLE : 0);
    SDL_Surface* screen = SDL_SetVideoMode(800, 600, 32, flags);
    if (screen == nullptr) {
        SDL_Quit();
        return 1;
    }
    bool white = true;
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 255, 255, 255));
    SDL_Flip(screen);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) != 1 || info.subsystem != SDL_SYSWM_X11) {
        SDL_Quit();
        return 1;
    }
    SDL_Event event;
    while (next_event(event, info.info.x11.display) && event.type != SDL_QUIT) {
        if (event.type == SDL_VIDEORESIZE) {
            SDL_Surface* resized = SDL_SetVideoMode(event.resize.w, event.resize.h, 32, flags);
            if (resized == nullptr) break;
            screen = resized;
        } else if (event.type != SDL_KEYDOWN && event.type != SDL_MOUSEBUTTONDOWN) {
            continue;
        }
        white = !white;
        const Uint8 level = white ? 255 : 0;
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, level, level, level));
        SDL_Flip(screen);
    }
    SDL_Quit();
    return 0;
}
