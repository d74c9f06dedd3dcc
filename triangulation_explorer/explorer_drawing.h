// What more than one view draws: the titles' place and the figure of a
// bracketing.
#ifndef TRIANGULATION_EXPLORER_EXPLORER_DRAWING_H
#define TRIANGULATION_EXPLORER_EXPLORER_DRAWING_H

#include "explorer_layout.h"

#include <cstdint>

namespace explorer {

constexpr int TITLE_X = 10, TITLE_Y = 6;

std::uint32_t ink();

// The triangulated polygon of one bracketing, its triangles filled in
// reduction order: the figures of the atlas, the lattice and the classes.
void draw_figure(int factors, std::int32_t rank, Point centre, int radius);

}  // namespace explorer

#endif
