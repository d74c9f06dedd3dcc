// The floor of a window's start: an SDL 1.2 program that opens an 800 x 600
// window with 32 bits per pixel on SDL's defaults, clears it to white, shows
// it and waits for a key or a close request. Nothing of ours is in it.
#include <SDL.h>

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Surface* screen = SDL_SetVideoMode(800, 600, 32, SDL_HWSURFACE | SDL_DOUBLEBUF);
    if (screen == nullptr) {
        SDL_Quit();
        return 1;
    }
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 255, 255, 255));
    SDL_Flip(screen);
    SDL_Event event;
    while (SDL_WaitEvent(&event) == 1 && event.type != SDL_KEYDOWN && event.type != SDL_QUIT) {
    }
    SDL_Quit();
    return 0;
}
