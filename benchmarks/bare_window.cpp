// The floor of a window's start: an SDL 1.2 program that opens an 800 x 600
// window with 32 bits per pixel, clears it to white, shows it and waits for
// a key or a close request. Nothing of ours is in it but the SDL settings
// the windowed programs start with (platform/platform_start_posix.cpp): on
// SDL's defaults this SDL draws through OpenGL, which on a software GL
// starts several times slower and would flatter every program measured
// against it.
//
// Built as bare_window_font (BARE_WINDOW_OPENS_FONT), it also links SDL_ttf,
// starts it and opens "times.ttf" at size 20 before the flip, as both
// windowed programs must: the floor of their starts that the font is part of.
#include <SDL.h>
#if defined(BARE_WINDOW_OPENS_FONT)
#include <SDL_ttf.h>
#endif

#include <cstdlib>

int main(int, char**) {
    setenv("SDL_NO_SIGNAL_HANDLERS", "1", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Surface* screen = SDL_SetVideoMode(800, 600, 32, SDL_HWSURFACE | SDL_DOUBLEBUF);
    if (screen == nullptr) {
        SDL_Quit();
        return 1;
    }
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 255, 255, 255));
#if defined(BARE_WINDOW_OPENS_FONT)
    TTF_Init();
    TTF_Font* font = TTF_OpenFont("times.ttf", 20);
#endif
    SDL_Flip(screen);
    SDL_Event event;
    while (SDL_WaitEvent(&event) == 1 && event.type != SDL_KEYDOWN && event.type != SDL_QUIT) {
    }
#if defined(BARE_WINDOW_OPENS_FONT)
    if (font != nullptr) TTF_CloseFont(font);
    TTF_Quit();
#endif
    SDL_Quit();
    return 0;
}
