// The floor of a page's first paint: an SDL 1.2 program for the browser,
// built with the programs' own flags, that opens a 32-bit screen of its
// canvas's size (800 x 600, or the size its page gives it: 0 x 0 is the
// canvas's own in this SDL), clears it to white, shows it and waits as the
// programs wait, telling its page when it does. Nothing of ours is in it.
#include <SDL.h>
#include <emscripten.h>

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Surface* screen = SDL_SetVideoMode(0, 0, 32, SDL_HWSURFACE | SDL_DOUBLEBUF);
    if (screen == nullptr) return 1;
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 255, 255, 255));
    SDL_Flip(screen);
    // Quoted: the closure compiler keeps the page's name.
    EM_ASM({
        if (Module['onPageWait']) Module['onPageWait'](1);
    });
    for (;;) emscripten_sleep(10);
}
