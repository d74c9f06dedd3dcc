// The pages of hexagon_steps: one per bracketing of five factors, with the
// bracketing, its tokens, the numbered hexagon and one row per reduction,
// each triangle outlined and filled in the colour of its place.
#ifndef HEXAGON_STEPS_STEP_PAGES_H
#define HEXAGON_STEPS_STEP_PAGES_H

#include "bracket_core.h"
#include "display.h"
#include "figure.h"

namespace steps {

constexpr int FACTORS = bracket::checked_factors<5>();
constexpr int PAGE_COUNT = bracket::bracketing_count(FACTORS);
constexpr figure::Frame HEXAGON = {250, 200, 100};
constexpr figure::Style HEXAGON_STYLE = {2, true};

// Draws page g + 1 (g = 0 .. 13) on the Screen, which the caller has cleared.
void draw_step_page(int g);

// Draws every page in turn; present(page_number) shows page 1 .. 14 and
// returns when the user is done with it. The Screen is cleared after each
// page, the last included.
template <typename Present>
void draw_step_pages(Present&& present) {
    for (int g = 0; g < PAGE_COUNT; ++g) {
        draw_step_page(g);
        present(g + 1);
        raster::clear_page();
    }
}

}  // namespace steps

#endif
