// The process entry of page_export on Windows. Its main, compiled with SDL.h,
// is named SDL_main there; this file sees no SDL.h, so its main is the C
// runtime's console entry. SDL is started by page_export itself.
extern "C" int SDL_main(int argc, char** argv);

int main(int argc, char** argv) { return SDL_main(argc, argv); }
