// The flip lattice of LATTICE_FEWEST to LATTICE_MOST factors: every
// bracketing's figure, a line for each flip. Two figures clicked are
// compared in the order of the upward rewrite: both are marked, with their
// meet and join and, when one is below the other, every bracketing between.
#include "display.h"
#include "explorer_drawing.h"
#include "explorer_layout.h"
#include "explorer_views.h"
#include "lattice_layout.h"
#include "rasterisers.h"
#include "tamari_order.h"

namespace explorer {

namespace {

constexpr int MARK_GAP = 3;      // between a figure's circle and its mark
constexpr int LABEL_DX = 4;      // a mark's label, right of the mark's box
constexpr int SUMMARY_DY = 22;   // the lines under the title

bool at_most(const bracket::Shape& p, const bracket::Shape& q) {
    const bracket::TamariRelation r = bracket::compare_tamari(p, q);
    return r == bracket::TamariRelation::below || r == bracket::TamariRelation::equal;
}

bool drawn_here(int factors) { return factors >= LATTICE_FEWEST && factors <= LATTICE_MOST; }

void square(Point c, int r) {
    raster::draw_line(c.x - r, c.y - r, c.x + r, c.y - r, ink());
    raster::draw_line(c.x + r, c.y - r, c.x + r, c.y + r, ink());
    raster::draw_line(c.x + r, c.y + r, c.x - r, c.y + r, ink());
    raster::draw_line(c.x - r, c.y + r, c.x - r, c.y - r, ink());
}

// A chosen figure: two squares and its name; meet and join: one square and
// theirs; a bracketing between: one square.
void mark(const Sheet& sh, const figure::LatticeLayout& layout, std::int32_t g, bool chosen, const char* name) {
    const Point c = layout.centre[g];
    const int r = layout.radius + scaled(sh, MARK_GAP);
    square(c, r);
    if (chosen) square(c, r + scaled(sh, 2));
    if (name != nullptr) raster::draw_text(c.x + r + scaled(sh, LABEL_DX), c.y - r - scaled(sh, 4), "%s", name);
}

void draw_choice(const State& s, const figure::LatticeLayout& layout) {
    const Sheet sh = sheet_of(s);
    const int summary_dy = scaled(sh, SUMMARY_DY);
    const Point line = {layout.title.x, layout.title.y + summary_dy};
    if (s.chosen_count == 1) {
        mark(sh, layout, s.chosen[0], true, "A");
        raster::draw_text(line.x, line.y, "%s", "A chosen; click B");
        return;
    }
    const bracket::Shape a = bracket::unrank(s.factors, s.chosen[0]), b = bracket::unrank(s.factors, s.chosen[1]);
    const std::int32_t meet = bracket::rank_of(bracket::tamari_meet(a, b));
    const std::int32_t join = bracket::rank_of(bracket::tamari_join(a, b));
    const bracket::TamariRelation relation = bracket::compare_tamari(a, b);
    int between = 0;
    if (relation != bracket::TamariRelation::incomparable) {
        const bracket::Shape& low = relation == bracket::TamariRelation::below ? a : b;
        const bracket::Shape& high = relation == bracket::TamariRelation::below ? b : a;
        for (std::int32_t g = 0; g < layout.count; ++g) {
            const bracket::Shape x = bracket::unrank(s.factors, g);
            if (!at_most(low, x) || !at_most(x, high)) continue;
            ++between;
            if (g != s.chosen[0] && g != s.chosen[1]) mark(sh, layout, g, false, nullptr);
        }
        raster::draw_text(line.x, line.y, "%s", relation == bracket::TamariRelation::below ? "A < B" : "A > B");
        raster::draw_text(line.x, line.y + summary_dy, "%d in the interval, ends included", between);
    } else {
        mark(sh, layout, meet, false, "meet");
        mark(sh, layout, join, false, "join");
        raster::draw_text(line.x, line.y, "%s", "A, B incomparable");
        raster::draw_text(line.x, line.y + summary_dy, "%s", "their meet and join marked");
    }
    mark(sh, layout, s.chosen[0], true, "A");
    mark(sh, layout, s.chosen[1], true, "B");
}

void draw_lattice_view(const State& s) {
    const Sheet sh = sheet_of(s);
    if (!drawn_here(s.factors)) {
        raster::draw_text(scaled(sh, TITLE_X), scaled(sh, TITLE_Y), "%d factors", s.factors);
        raster::draw_text(scaled(sh, TITLE_X), scaled(sh, 60), "The lattice is drawn for %d to %d factors.",
                          LATTICE_FEWEST, LATTICE_MOST);
        return;
    }
    const LatticePicture& p = lattice_picture(sh, s.factors);
    figure::draw_lattice(*p.lattice, p.layout);
    if (s.chosen_count > 0) draw_choice(s, p.layout);
}

// A figure clicked: the first or second chosen, or, when it is chosen
// already, opened in the step view; a third starts the choice again.
bool choose_lattice_figure(State& s, int x, int y) {
    if (!drawn_here(s.factors)) return false;
    const int g = lattice_figure_at(sheet_of(s), s.factors, x, y);
    if (g < 0) return false;
    for (int k = 0; k < s.chosen_count; ++k) {
        if (s.chosen[k] == g) {
            s.chosen_count = 0;
            open_in_step_view(s, g);
            return true;
        }
    }
    if (s.chosen_count == 2) s.chosen_count = 0;
    s.chosen[s.chosen_count++] = g;
    return true;
}

}  // namespace

extern const ViewRow LATTICE_VIEW = {View::lattice, Command::show_lattice, draw_lattice_view, choose_lattice_figure,
                                     nullptr, nullptr};

}  // namespace explorer
