// Where triangulation_explorer puts things on its 800 x 600 page, shared by
// the drawing and by the reading of clicks, so that a click finds exactly
// what was drawn there.
//
// The page: the drawing of the view on the left (x < PANEL_X), the column
// of controls on the right, and the hint of the keys in the bottom-left
// corner. The column and the corner are where flip_lattice's pages of five
// and six factors have neither figures nor lines, so the lattice view can
// show those pictures unchanged.
#ifndef TRIANGULATION_EXPLORER_EXPLORER_LAYOUT_H
#define TRIANGULATION_EXPLORER_EXPLORER_LAYOUT_H

#include "explorer.h"
#include "figure.h"
#include "figure_grid.h"
#include "lattice_layout.h"

namespace explorer {

using figure::Box;
using figure::Grid;
using figure::inside;
using figure::per_page;
using figure::Point;

constexpr int PANEL_X = 712;

constexpr int HINT_X = 10, HINT_Y = 576;
constexpr const char* HINT = "Keys: arrows, PgDn, +/-, s a l c f, ?";

// The column of controls, one box per control of the command table
// (explorer_commands.cpp), laid out by its count: 30 px boxes 6 px apart
// from y 44 while they fit above the hint's line, then shorter ones, down to
// a label's height; past that two columns of boxes half as wide, which hold
// labels of about three letters.
constexpr int CONTROL_TOP = 44, CONTROL_BOTTOM = HINT_Y;
constexpr int CONTROL_H = 30, CONTROL_GAP = 6, CONTROL_W = 84;
constexpr int CONTROL_LABEL_H = 22;  // the font's line, which a box holds with a pixel or two to spare
constexpr int CONTROL_SHORTEST = CONTROL_LABEL_H + 4;
constexpr int CONTROL_COLUMN_MOST = (CONTROL_BOTTOM - CONTROL_TOP + CONTROL_GAP) / (CONTROL_SHORTEST + CONTROL_GAP);
constexpr int CONTROL_MOST = 2 * CONTROL_COLUMN_MOST;

// The box of the control at `place` (0 at the top) of `count` (1 to
// CONTROL_MOST); a second column, if any, is read after the first.
constexpr Box control_box(int place, int count) {
    const int columns = count > CONTROL_COLUMN_MOST ? 2 : 1;
    const int rows = (count + columns - 1) / columns;
    int pitch = (CONTROL_BOTTOM - CONTROL_TOP + CONTROL_GAP) / rows;
    if (pitch > CONTROL_H + CONTROL_GAP) pitch = CONTROL_H + CONTROL_GAP;
    const int w = columns == 1 ? CONTROL_W : (CONTROL_W - CONTROL_GAP) / 2;
    const int column = place / rows, row = place % rows;
    return {PANEL_X + column * (w + CONTROL_GAP), CONTROL_TOP + row * pitch, w, pitch - CONTROL_GAP};
}

struct Control {
    const char* label;
    Command command;
    Box box;
};

// The controls, in their places; a range over Control.
struct ControlColumn {
    const Control* controls;
    int count;
    constexpr const Control* begin() const { return controls; }
    constexpr const Control* end() const { return controls + count; }
};

extern const ControlColumn CONTROLS;

// The command of the control under (x, y), Command::none if none is.
Command control_at(int x, int y);

// The step view's polygon for `factors` factors: where it stands, and its
// vertices there.
constexpr figure::Frame STEP_FRAME = {175, 235, 105};
constexpr figure::Style STEP_STYLE = {2, true};
figure::PolygonLayout step_layout(int factors);

// The diagonal of bracketing `rank` nearest to (x, y), if one passes within
// a few pixels of it.
bool diagonal_at(int factors, std::int32_t rank, int x, int y, bracket::Chord& hit);

// The families view: every family's figure in a grid filling this box.
constexpr Box FAMILIES_BOX = {4, 34, PANEL_X - 12, 536};

// The grids of figures: the atlas and the classes.
Grid atlas_grid(int factors);
Grid classes_grid();

// Centre of the figure in cell `slot` (from 0, row by row).
Point cell_centre(const Grid& grid, int slot);
using figure::cell_at;

// The lattice view (LATTICE_FEWEST .. LATTICE_MOST factors): the flip graph
// and where each bracketing's figure stands, by its place in the order.
struct LatticePicture {
    const bracket::FlipLattice* lattice;  // ranks and flips
    figure::LatticeLayout layout;
};
const LatticePicture& lattice_picture(int factors);
// The bracketing whose lattice figure is under (x, y), or -1.
int lattice_figure_at(int factors, int x, int y);

}  // namespace explorer

#endif
