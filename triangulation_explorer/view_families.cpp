// The current bracketing in every Catalan family at once: its polygon, its
// parse and binary trees, its Dyck path, matching, permutation and plane
// tree, each product in the colour of its triangle. The keys step the
// reduction as in the step view, and every family shows the products of the
// steps taken in their colours and the others hollow; a click on a diagonal
// of the polygon, or on an inner edge of either tree, flips it (the
// rotation), and every family shows the new bracketing with what the flip
// changed: the new diagonal thick, the two products it rotated ringed.
#include "bracket_core.h"
#include "display.h"
#include "explorer_drawing.h"
#include "explorer_layout.h"
#include "explorer_views.h"
#include "family_figures.h"
#include "figure_hits.h"

#include <initializer_list>

namespace explorer {

namespace {

constexpr int CHANGE_X = 330;  // the note of a flip, right of the foot line's hint

void draw_families_view(const State& s) {
    const Sheet sh = sheet_of(s);
    const bracket::Shape shape = bracket::unrank(s.factors, s.rank);
    raster::draw_text(scaled(sh, TITLE_X), scaled(sh, TITLE_Y), "%d factors: bracketing %ld of %ld, step %d of %d",
                      s.factors, static_cast<long>(s.rank) + 1, static_cast<long>(bracket::bracketing_count(s.factors)),
                      s.step, s.factors - 1);
    const Rewrite* r = shown_rewrite(s);
    const figure::FlipChange change = r == nullptr ? figure::NO_CHANGE : figure::flip_change(shape, r->added);
    if (change.shown) {
        raster::draw_text(scaled(sh, CHANGE_X), hint_at(sh).y, "(%d %d) became (%d %d); ringed: the two rotated", r->removed.low,
                          r->removed.high, r->added.low, r->added.high);
    }
    figure::draw_all_family_figures(shape, families_box(sh), s.step, change, s.colours);
}

// A click on a diagonal of the polygon or on an inner edge of either tree.
bool flip_at_figure(State& s, int x, int y) {
    const bracket::Shape shape = bracket::unrank(s.factors, s.rank);
    bracket::Chord d{};
    const Box box = families_box(sheet_of(s));
    const figure::Box polygon = figure::family_cell(box, figure::FamilyFigure::polygon);
    if (figure::inside(polygon, x, y)) {
        if (!figure::diagonal_at(figure::family_polygon_layout(s.factors, polygon), bracket::triangulation_of(shape), x,
                                 y, d)) {
            return false;
        }
        return flip_diagonal(s, d);
    }
    for (const figure::FamilyFigure tree : {figure::FamilyFigure::parse_tree, figure::FamilyFigure::binary_tree}) {
        const figure::Box cell = figure::family_cell(box, tree);
        if (figure::inside(cell, x, y)) return figure::tree_edge_at(shape, tree, cell, x, y, d) && flip_diagonal(s, d);
    }
    return false;
}

}  // namespace

extern const ViewRow FAMILIES_VIEW = {View::families, Command::show_families, draw_families_view, flip_at_figure,
                                      step_command, nullptr};

}  // namespace explorer
