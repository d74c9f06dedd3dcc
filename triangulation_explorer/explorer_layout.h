// Where triangulation_explorer puts things on its page, shared by the
// drawing and by the reading of clicks, so that a click finds exactly what
// was drawn there.
//
// The page was laid out at 800 x 600, and the constants here are of that
// page: the drawing of the view on the left (x < PANEL_X), the column of
// controls on the right, and the hint of the keys in the bottom-left
// corner. The column and the corner are where flip_lattice's pages of five
// and six factors have neither figures nor lines, so the lattice view can
// show those pictures unchanged. A page of any other size (a Sheet) is
// that page drawn larger or smaller by its unit, the column at the right
// edge and the hint at the foot, with the figures' boxes grown to fill
// what is left; the step view lays its polygon beside its text where the
// page is wide enough.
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

// A page of width x height pixels: its text, lines and controls are `unit`
// thousandths of their size on the 800 x 600 page, as large as both sides
// allow (and no smaller than half). A page without the column of controls
// (the web page around it shows them as buttons of its own, as on a phone)
// is that page without the column, BARE_PAGE_WIDTH wide at unit 1, and
// without the keys' hint; its text is no smaller than `least_text` pixels
// (the page's 12 CSS pixels), the smaller text included.
struct Sheet {
    int width, height;
    int unit;
    bool column;
    int least_text;
};
constexpr int UNIT = 1000;
constexpr int BARE_PAGE_WIDTH = 640;
constexpr Sheet sheet_for(int width, int height, bool column = true, int least_text = 0) {
    const int across = width * UNIT / (column ? START_PAGE_WIDTH : BARE_PAGE_WIDTH);
    const int down = height * UNIT / START_PAGE_HEIGHT;
    const int unit = across < down ? across : down;
    return {width, height, unit < UNIT / 2 ? UNIT / 2 : unit, column, least_text};
}
Sheet sheet_of(const State& s);
constexpr Sheet START_SHEET = sheet_for(START_PAGE_WIDTH, START_PAGE_HEIGHT);

// A length of the 800 x 600 page on the sheet, rounded.
constexpr int scaled(const Sheet& s, int length) {
    return (length * s.unit + (length < 0 ? -UNIT / 2 : UNIT / 2)) / UNIT;
}
// The text's size, the smaller text's (raster::SMALL_TEXT_SIZE on the 800 x
// 600 page), and the width of a line of the figures, on the sheet.
int text_pixels(const Sheet& s);
int small_text_pixels(const Sheet& s);
int line_width(const Sheet& s);
// Between the step view's note's lines and its rows of steps: NOTE_STEP and
// ROW_STEP on the sheet, more where the least text makes the text larger.
int note_step(const Sheet& s);
int row_step(const Sheet& s);
// The left edge of the column of controls; the page's width without one.
constexpr int panel_x(const Sheet& s) { return s.column ? s.width - scaled(s, START_PAGE_WIDTH - PANEL_X) : s.width; }

constexpr int HINT_X = 10, HINT_Y = 576;
// The hint's top-left corner on the sheet.
Point hint_at(const Sheet& s);
constexpr const char* HINT = "Keys: arrows, PgDn, +/-, s a l c f, ?";

// The column of controls, one box per control of the command table
// (explorer_commands.cpp), laid out by its count: 30 px boxes 6 px apart
// from y 44 while they fit above the hint's line, then shorter ones, down to
// a label's height; past that two columns of boxes half as wide, which hold
// labels of about three letters.
constexpr int CONTROL_TOP = 44, CONTROL_BOTTOM = HINT_Y;
constexpr int CONTROL_H = 30, CONTROL_GAP = 6, CONTROL_W = 84;
constexpr int CONTROL_LABEL_H = 22;  // the font's line, which a box holds with a pixel to spare
constexpr int CONTROL_SHORTEST = CONTROL_LABEL_H + 1;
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

// A control's box on the sheet.
Box control_box(const Sheet& s, const Control& c);
// The command of the control under (x, y), Command::none if none is.
Command control_at(const Sheet& s, int x, int y);

// The step view: its polygon for `factors` factors, where it stands and its
// vertices there; the top-left corners of its note (of the flip, the path or
// what to do) and of its rows of steps; and the bracket rows' columns.
// Beside the polygon, above the rows, on the 800 x 600 page; on a wide page
// the polygon fills the height below the bracket rows, and the note and the
// rows stand in a column right of it; on a tall one (a phone's) the note
// and the rows stand under the polygon, and the bracket rows, without their
// labels, give an operand's column more room than a bracket's, so that two
// digits of the larger text fit it.
constexpr int LABEL_X = 10;             // the rows' names
constexpr int NOTE_STEP = 24, ROW_STEP = 19;  // between the note's lines, and the rows of steps
constexpr figure::Frame STEP_FRAME = {175, 235, 105};
constexpr figure::Style STEP_STYLE = {2, true};
struct StepColumns {
    int text_x;                        // the first column's left edge, on the 800 x 600 page
    int operand_pitch, bracket_pitch;  // a column's width, likewise
    bool labels;                       // the rows' names left of them
};
struct StepPlaces {
    figure::Frame frame;
    Point note;
    Point rows;
    StepColumns columns;
};
StepPlaces step_places(const Sheet& s, int factors);
figure::Style step_style(const Sheet& s);
figure::PolygonLayout step_layout(const Sheet& s, int factors);

// The diagonal of bracketing `rank` nearest to (x, y), if one passes within
// a few pixels of it.
bool diagonal_at(const Sheet& s, int factors, std::int32_t rank, int x, int y, bracket::Chord& hit);

// The families view: every family's figure in a grid filling this box.
constexpr Box FAMILIES_BOX = {4, 34, PANEL_X - 12, 536};
Box families_box(const Sheet& s);

// The grids of figures: the atlas and the classes. Their columns and rows
// are the same on every sheet, and so are their pages.
Grid atlas_grid(const Sheet& s, int factors);
int atlas_per_page(int factors);
Grid classes_grid(const Sheet& s);
constexpr int CLASSES_PER_PAGE = 30;

// Centre of the figure in cell `slot` (from 0, row by row).
Point cell_centre(const Grid& grid, int slot);
using figure::cell_at;

// The lattice view (LATTICE_FEWEST .. LATTICE_MOST factors): the flip graph
// and where each bracketing's figure stands, by its place in the order.
struct LatticePicture {
    const bracket::FlipLattice* lattice;  // ranks and flips
    figure::LatticeLayout layout;
};
// On the sheet: the 800 x 600 page's picture, larger or smaller.
const LatticePicture& lattice_picture(const Sheet& s, int factors);
// The bracketing whose lattice figure is under (x, y), or -1.
int lattice_figure_at(const Sheet& s, int factors, int x, int y);

}  // namespace explorer

#endif
