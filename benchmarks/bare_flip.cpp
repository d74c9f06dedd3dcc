// The floor of an input's cost in a window: an SDL 1.2 program with the
// programs' own SDL settings that, at each key or click, fills its 800 x 600 window
// with the other of black and white and flips. Nothing of ours is in it.
// With --sdl-defaults it leaves SDL's settings as SDL has them, which here
// draws through OpenGL on a software GL.
#include <SDL.h>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc < 2 || std::strcmp(argv[1], "--sdl-defaults") != 0) {
        setenv("SDL_NO_SIGNAL_HANDLERS", "1", 0);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
        setenv("SDL_RENDER_DRIVER", "software", 0);
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Surface* screen = SDL_SetVideoMode(800, 600, 32, SDL_HWSURFACE | SDL_DOUBLEBUF);
    if (screen == nullptr) {
        SDL_Quit();
        return 1;
    }
    bool white = true;
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 255, 255, 255));
    SDL_Flip(screen);
    SDL_Event event;
    while (SDL_WaitEvent(&event) == 1 && event.type != SDL_QUIT) {
        if (event.type != SDL_KEYDOWN && event.type != SDL_MOUSEBUTTONDOWN) continue;
        white = !white;
        const Uint8 level = white ? 255 : 0;
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, level, level, level));
        SDL_Flip(screen);
    }
    SDL_Quit();
    return 0;
}
