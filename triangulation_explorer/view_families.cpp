// The current bracketing in every Catalan family at once: its polygon, its
// parse and binary trees, its Dyck path, matching, permutation and plane
// tree, each product in the colour of its triangle. The keys step the
// reduction as in the step view, and every family shows the products of the
// steps taken in their colours and the others hollow; a click on a diagonal
// of the polygon flips it, and every family shows the new bracketing.
#include "bracket_core.h"
#include "display.h"
#include "explorer_drawing.h"
#include "explorer_layout.h"
#include "explorer_views.h"
#include "family_figures.h"
#include "figure_hits.h"

namespace explorer {

namespace {

constexpr Box FAMILIES_BOX = {4, 34, PANEL_X - 12, 536};

void draw_families_view(const State& s) {
    raster::draw_text(TITLE_X, TITLE_Y, "%d factors: bracketing %ld of %ld, step %d of %d",
                      s.factors, static_cast<long>(s.rank) + 1, static_cast<long>(bracket::bracketing_count(s.factors)),
                      s.step, s.factors - 1);
    figure::draw_all_family_figures(bracket::unrank(s.factors, s.rank), FAMILIES_BOX, s.step);
}

bool flip_at_polygon(State& s, int x, int y) {
    const figure::Box cell = figure::family_cell(FAMILIES_BOX, figure::FamilyFigure::polygon);
    if (!figure::inside(cell, x, y)) return false;
    const bracket::Triangulation t = bracket::triangulation_of(bracket::unrank(s.factors, s.rank));
    bracket::Chord d{};
    if (!figure::diagonal_at(figure::family_polygon_layout(s.factors, cell), t, x, y, d)) return false;
    return flip_diagonal(s, d);
}

}  // namespace

extern const ViewRow FAMILIES_VIEW = {View::families, Command::show_families, draw_families_view, flip_at_polygon,
                                      step_command, nullptr};

}  // namespace explorer
