// The current bracketing in every Catalan family at once: its polygon, its
// parse and binary trees, its Dyck path, matching, permutation and plane
// tree, each product in the colour of its triangle. The step and page keys
// go to the next or previous bracketing.
#include "bracket_core.h"
#include "display.h"
#include "explorer_drawing.h"
#include "explorer_layout.h"
#include "explorer_views.h"
#include "family_figures.h"

namespace explorer {

namespace {

constexpr Box FAMILIES_BOX = {4, 34, PANEL_X - 12, 536};

void draw_families_view(const State& s) {
    raster::draw_text(TITLE_X, TITLE_Y, "%d factors: bracketing %ld of %ld in the Catalan families", s.factors,
                      static_cast<long>(s.rank) + 1, static_cast<long>(bracket::bracketing_count(s.factors)));
    figure::draw_all_family_figures(bracket::unrank(s.factors, s.rank), FAMILIES_BOX);
}

// The figures answer no click yet.
bool click_nothing(State&, int, int) { return false; }

bool turn_bracketing(State& s, Command c) {
    const std::int32_t last = bracket::bracketing_count(s.factors) - 1;
    std::int32_t to = s.rank;
    switch (c) {
        case Command::next_step:
        case Command::next_page: to = s.rank < last ? s.rank + 1 : last; break;
        case Command::previous_step:
        case Command::previous_page: to = s.rank > 0 ? s.rank - 1 : 0; break;
        case Command::first: to = 0; break;
        case Command::last: to = last; break;
        default: return false;
    }
    if (to == s.rank) return false;
    show_bracketing(s, to);
    return true;
}

}  // namespace

extern const ViewRow FAMILIES_VIEW = {View::families, Command::show_families, draw_families_view, click_nothing,
                                      turn_bracketing, nullptr};

}  // namespace explorer
