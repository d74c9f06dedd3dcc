/*
 * Maps one key press to a Command in two passes: the typed character is tried first, and the key
 * code only when that character names no command. A press that neither switch lists gives
 * Command::none.
 */
#include "explorer_keys.h"

#include <SDL.h>

namespace explorer {

Command command_of_key(int sym, int character) {
    // The character goes first because the key code can miss the sign: where Shift with the "="
    // key types "+", sym is the code of "=", which the second switch does not list, so that press
    // would come out as none.
    switch (character) {
        case '+': return Command::more_factors;
        case '-': return Command::fewer_factors;
        case '?': return Command::help;
        case 's': case 'S': return Command::show_step;
        case 'a': case 'A': return Command::show_atlas;
        case 'l': case 'L': return Command::show_lattice;
        case 'c': case 'C': return Command::show_classes;
        default: break;
    }
    switch (sym) {
        case SDLK_RIGHT: case SDLK_DOWN: case SDLK_SPACE: return Command::next_step;
        case SDLK_LEFT: case SDLK_UP: return Command::previous_step;
        case SDLK_PAGEDOWN: return Command::next_page;
        case SDLK_PAGEUP: return Command::previous_page;
        case SDLK_HOME: return Command::first;
        case SDLK_END: return Command::last;
        case SDLK_BACKSPACE: return Command::undo;
        case SDLK_ESCAPE: return Command::quit;
        // The keypad's and, with no character reported, the main keys'.
        case SDLK_KP_PLUS: case SDLK_PLUS: return Command::more_factors;
        case SDLK_KP_MINUS: case SDLK_MINUS: return Command::fewer_factors;
        case SDLK_QUESTION: return Command::help;
        case SDLK_s: return Command::show_step;
        case SDLK_a: return Command::show_atlas;
        case SDLK_l: return Command::show_lattice;
        case SDLK_c: return Command::show_classes;
        default: return Command::none;
    }
}

}  // namespace explorer
