// The pages of hexagon_steps: one per bracketing of five factors, with the
// bracketing, its tokens, the numbered hexagon and one row per reduction,
// each triangle outlined and filled in the colour of its place.
#ifndef HEXAGON_STEPS_STEP_PAGES_H
#define HEXAGON_STEPS_STEP_PAGES_H

#include "bracket_core.h"
#include "display.h"
#include "polygon.h"

namespace steps {

constexpr int LAST_LEVEL = 4;
constexpr int VERTEX_COUNT = LAST_LEVEL + 2;
constexpr int CHARACTERS = bracket::characters_of_level(LAST_LEVEL);
constexpr raster::PolygonParameters HEXAGON = {VERTEX_COUNT, 250, 200, 100, 2, true};

// Draws page g + 1 (g = 0 .. 13) on the Screen, which the caller has cleared.
void draw_step_page(const bracket::BracketTable& table, int g);

// Draws every page in turn; present(page_number) shows page 1 .. 14 and
// returns when the user is done with it. The Screen is cleared after each
// page, the last included.
template <typename Present>
void draw_step_pages(const bracket::BracketTable& table, Present&& present) {
    for (int g = 0; g < table.counts[LAST_LEVEL]; ++g) {
        draw_step_page(table, g);
        present(g + 1);
        raster::clear_page();
    }
}

}  // namespace steps

#endif
