// The flip lattice of LATTICE_FEWEST to LATTICE_MOST factors: every
// bracketing's figure, a line for each flip.
#include "display.h"
#include "explorer_drawing.h"
#include "explorer_layout.h"
#include "explorer_views.h"
#include "lattice_layout.h"
#include "rasterisers.h"

namespace explorer {

namespace {

void draw_lattice_view(const State& s) {
    if (s.factors < LATTICE_FEWEST || s.factors > LATTICE_MOST) {
        raster::draw_text(TITLE_X, TITLE_Y, "%d factors", s.factors);
        raster::draw_text(TITLE_X, 60, "The lattice is drawn for %d to %d factors.", LATTICE_FEWEST, LATTICE_MOST);
        return;
    }
    const LatticePicture& p = lattice_picture(s.factors);
    figure::draw_lattice(*p.lattice, p.layout);
}

bool open_lattice_figure(State& s, int x, int y) {
    if (s.factors < LATTICE_FEWEST || s.factors > LATTICE_MOST) return false;
    const int g = lattice_figure_at(s.factors, x, y);
    if (g < 0) return false;
    open_in_step_view(s, g);
    return true;
}

}  // namespace

extern const ViewRow LATTICE_VIEW = {View::lattice, Command::show_lattice, draw_lattice_view, open_lattice_figure, nullptr,
                              nullptr};

}  // namespace explorer
