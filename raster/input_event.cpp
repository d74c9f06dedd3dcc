/*
 * Sorts one SDL event by type and fills an InputEvent to match; when no case fits, input keeps its
 * old contents.
 */
#include "input_event.h"

namespace raster {

bool input_of(const SDL_Event& event, InputEvent& input) {
    if (event.type == SDL_QUIT) {
        input = {InputKind::quit, 0, 0, 0, 0};
        return true;
    }
    if (event.type == SDL_KEYDOWN) {
        // Characters beyond Latin-1 have no glyph in the kit's font.
        const unsigned unicode = event.key.keysym.unicode;
        // The press is still reported by its key symbol: 233 stays 233, 8364 becomes 0.
        const int character = unicode < 256 ? static_cast<int>(unicode) : 0;
        input = {InputKind::key, event.key.keysym.sym, character, 0, 0};
        return true;
    }
    if (event.type == SDL_VIDEORESIZE) {
        // The last two fields hold the new size here, but the pointer's position for a click.
        input = {InputKind::resize, 0, 0, event.resize.w, event.resize.h};
        return true;
    }
    if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT) {
        input = {InputKind::click, 0, 0, event.button.x, event.button.y};
        return true;
    }
    return false;
}

}  // namespace raster
