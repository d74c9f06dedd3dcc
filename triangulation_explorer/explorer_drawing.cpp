#include "explorer_drawing.h"

#include "bracket_core.h"
#include "display.h"
#include "figure.h"

namespace explorer {

namespace {

constexpr int FIGURE_MARKER = 1;  // as the atlas and flip_lattice mark the vertices

}  // namespace

std::uint32_t ink() { return raster::palette.colours[0]; }

void draw_figure(int factors, std::int32_t rank, Point centre, int radius) {
    figure::draw_bracketing(bracket::unrank(factors, rank), {centre.x, centre.y, radius}, {FIGURE_MARKER, false});
}

}  // namespace explorer
