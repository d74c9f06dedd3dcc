#include "explorer_layout.h"

#include "figure_hits.h"

namespace explorer {

namespace {


// The atlas keeps the original atlas' 49 figures to a page from the octagon
// on; smaller sizes have fewer triangulations than that, shown larger.
struct AtlasShape {
    int columns, rows;
};
// Indexed directly by the number of factors, so the first two entries only fill places below
// FEWEST_FACTORS. Five factors get 5 x 3 cells for 14 triangulations, six get 7 x 6 for exactly
// 42.
constexpr AtlasShape ATLAS_SHAPES[MOST_FACTORS + 1] = {
    {1, 1}, {1, 1}, {1, 1}, {2, 1}, {3, 2}, {5, 3}, {7, 6}, {7, 7}, {7, 7}, {7, 7}, {7, 7}, {7, 7}, {7, 7},
};

// The box the grids and the families fill: FAMILIES_BOX on the 800 x 600
// page, 8 pixels left of the column and 6 above the hint on any other.
constexpr int GRID_RIGHT_GAP = PANEL_X - (FAMILIES_BOX.x + FAMILIES_BOX.w);
constexpr int GRID_FOOT_GAP = HINT_Y - (FAMILIES_BOX.y + FAMILIES_BOX.h);

// The step view on a wide page: below the bracket rows, with room for the
// vertex numbers around the polygon, and a column right of it wide enough
// for the note's longest line and the rows of twelve factors.
constexpr int STEP_HEAD = 110, NUMBER_ROOM = 30, COLUMN_GAP = 40, STEP_COLUMN_W = 420;
constexpr int NOTE_LINES = 9, FLIP_NOTE_LINES = 6;  // the colours' two lines come below a flip's
constexpr int ROWS_INSET = 10;        // the rows' swatches stand this far right of their left edge

// The bracket rows' columns: every character in a column of one width,
// right of the rows' labels; on a tall page without the labels, a bracket
// narrower than an operand, which holds two digits: twelve factors' 34
// characters then fit BARE_PAGE_WIDTH.
constexpr int TEXT_X = 92, PITCH = 18;
constexpr StepColumns SPACED_COLUMNS = {TEXT_X, PITCH, PITCH, true};
constexpr int TALL_OPERAND_PITCH = 29, TALL_BRACKET_PITCH = 12, TALL_GAP = 10;
static_assert(LABEL_X + 12 * TALL_OPERAND_PITCH + 22 * TALL_BRACKET_PITCH <= BARE_PAGE_WIDTH - 10,
              "twelve factors' bracket rows fit the page");

// The lattices without searched columns (three and four factors): rows
// spread across the page left of the controls.
constexpr Box SPREAD_LATTICE = {0, 100, PANEL_X - 20, 380};
constexpr int SPREAD_RADIUS = 50, SPREAD_HALO = 53;
constexpr Point SPREAD_TITLE = {10, 8};

}  // namespace

Sheet sheet_of(const State& s) { return sheet_for(s.page_width, s.page_height, !s.page_buttons, s.least_text); }

int text_pixels(const Sheet& s) {
    const int pixels = scaled(s, raster::FONT_SIZE);
    return pixels < s.least_text ? s.least_text : pixels;
}

int small_text_pixels(const Sheet& s) {
    const int pixels = scaled(s, raster::SMALL_TEXT_SIZE);
    return pixels < s.least_text ? s.least_text : pixels;
}

namespace {

// A line's pitch on the sheet, and no less than the text's size asks for.
int text_line_step(const Sheet& s, int step) {
    const int scaled_step = scaled(s, step), least = text_pixels(s) * step / raster::FONT_SIZE;
    return scaled_step < least ? least : scaled_step;
}

}  // namespace

int note_step(const Sheet& s) { return text_line_step(s, NOTE_STEP); }
int row_step(const Sheet& s) { return text_line_step(s, ROW_STEP); }

int line_width(const Sheet& s) {
    const int width = (s.unit + UNIT / 2) / UNIT;
    return width < 1 ? 1 : width;
}

Point hint_at(const Sheet& s) { return {scaled(s, HINT_X), s.height - scaled(s, START_PAGE_HEIGHT - HINT_Y)}; }

Box control_box(const Sheet& s, const Control& c) {
    return {panel_x(s) + scaled(s, c.box.x - PANEL_X), scaled(s, c.box.y), scaled(s, c.box.w), scaled(s, c.box.h)};
}

Command control_at(const Sheet& s, int x, int y) {
    if (!s.column) return Command::none;
    for (const Control& c : CONTROLS) {
        if (inside(control_box(s, c), x, y)) return c.command;
    }
    return Command::none;
}

namespace {

// The box of the polygon of `vertices` vertices on a circle of radius
// POLYGON_PROBE about (0, 0).
constexpr int POLYGON_PROBE = 10000;
struct Extent {
    int left, top, right, bottom;
};
Extent polygon_extent(int vertices) {
    const raster::PolygonCorners c = raster::regular_polygon(vertices, 0, 0, POLYGON_PROBE);
    Extent e = {c.x[0], c.y[0], c.x[0], c.y[0]};
    for (int i = 1; i < vertices; ++i) {
        if (c.x[i] < e.left) e.left = c.x[i];
        if (c.x[i] > e.right) e.right = c.x[i];
        if (c.y[i] < e.top) e.top = c.y[i];
        if (c.y[i] > e.bottom) e.bottom = c.y[i];
    }
    return e;
}

int probe_scaled(int length, int radius) {
    return static_cast<int>(static_cast<long long>(length) * radius / POLYGON_PROBE);
}

// The radius at which the polygon of extent `e` (at POLYGON_PROBE) is as
// large as a box of wide x high allows.
int radius_in(const Extent& e, int wide, int high) {
    const long long by_height = static_cast<long long>(high) * POLYGON_PROBE / (e.bottom - e.top);
    const long long by_width = static_cast<long long>(wide) * POLYGON_PROBE / (e.right - e.left);
    return static_cast<int>(by_height < by_width ? by_height : by_width);
}

// A tall page: the polygon across the page below the bracket rows, as
// large as leaves room under it for the note's lines and a row per step.
StepPlaces tall_step_places(const Sheet& s, int factors) {
    const int room = scaled(s, NUMBER_ROOM), gap = scaled(s, TALL_GAP);
    const int top = scaled(s, STEP_HEAD) + room;
    const int note_h = note_step(s) * (factors > raster::COLOUR_SLOTS ? NOTE_LINES : FLIP_NOTE_LINES);
    const int rows_h = row_step(s) * (factors - 1);
    const int high = hint_at(s).y - scaled(s, 8) - rows_h - note_h - gap - room - top;
    const int wide = s.width - 2 * (scaled(s, 10) + room);
    const Extent e = polygon_extent(bracket::vertices_of(factors));
    const int radius = radius_in(e, wide, high < 1 ? 1 : high);
    const int centre_x = s.width / 2 - probe_scaled(e.left + e.right, radius) / 2;
    const int centre_y = top - probe_scaled(e.top, radius);
    const int note_y = centre_y + probe_scaled(e.bottom, radius) + room + gap;
    return {{centre_x, centre_y, radius},
            {scaled(s, 10), note_y},
            {0, note_y + note_h},
            {LABEL_X, TALL_OPERAND_PITCH, TALL_BRACKET_PITCH, false}};
}

}  // namespace

StepPlaces step_places(const Sheet& s, int factors) {
    if (s.height > s.width) return tall_step_places(s, factors);
    const StepPlaces narrow = {{scaled(s, STEP_FRAME.centre_x), scaled(s, STEP_FRAME.centre_y), scaled(s, STEP_FRAME.radius)},
                               {scaled(s, 330), scaled(s, 120)},
                               {0, scaled(s, 358)},
                               SPACED_COLUMNS};
    // The polygon itself, not its circle, as large as the box left of the
    // column allows, with room for its vertex numbers all round.
    const int room = scaled(s, NUMBER_ROOM), gap = scaled(s, COLUMN_GAP);
    const int head = scaled(s, STEP_HEAD);
    const int left = scaled(s, 10) + room, top = head + room;
    const int high = hint_at(s).y - scaled(s, 8) - room - top;
    const int wide = panel_x(s) - scaled(s, STEP_COLUMN_W) - gap - room - left;
    if (high <= 0 || wide <= 0) return narrow;
    const Extent e = polygon_extent(bracket::vertices_of(factors));
    const int radius = radius_in(e, wide, high);
    // Wide only where it gives the polygon a good deal more room.
    if (4 * radius < 5 * narrow.frame.radius) return narrow;
    const int centre_x = left - probe_scaled(e.left, radius);
    const int centre_y = top + (high - probe_scaled(e.bottom - e.top, radius)) / 2 - probe_scaled(e.top, radius);
    const int column = centre_x + probe_scaled(e.right, radius) + room + gap;
    return {{centre_x, centre_y, radius},
            {column, head},
            {column - scaled(s, ROWS_INSET), head + note_step(s) * NOTE_LINES},
            SPACED_COLUMNS};
}

figure::Style step_style(const Sheet& s) { return {scaled(s, STEP_STYLE.marker_radius), true, text_pixels(s)}; }

figure::PolygonLayout step_layout(const Sheet& s, int factors) {
    return figure::place_vertices(factors, step_places(s, factors).frame);
}

bool diagonal_at(const Sheet& s, int factors, std::int32_t rank, int x, int y, bracket::Chord& hit) {
    const bracket::Triangulation t = bracket::triangulation_of(bracket::unrank(factors, rank));
    return figure::diagonal_at(step_layout(s, factors), t, x, y, hit);
}

Box families_box(const Sheet& s) {
    const int left = scaled(s, FAMILIES_BOX.x), top = scaled(s, FAMILIES_BOX.y);
    return {left, top, panel_x(s) - scaled(s, GRID_RIGHT_GAP) - left, hint_at(s).y - scaled(s, GRID_FOOT_GAP) - top};
}

Grid atlas_grid(const Sheet& s, int factors) {
    const AtlasShape shape = ATLAS_SHAPES[factors];
    return figure::grid_in_box(families_box(s), shape.columns, shape.rows, 0, text_pixels(s) + scaled(s, 4));
}

int atlas_per_page(int factors) { return ATLAS_SHAPES[factors].columns * ATLAS_SHAPES[factors].rows; }

Grid classes_grid(const Sheet& s) { return figure::grid_in_box(families_box(s), 6, 5, text_pixels(s) + scaled(s, 2), 0); }
static_assert(CLASSES_PER_PAGE == 6 * 5, "the classes' grid");

Point cell_centre(const Grid& g, int slot) {
    const figure::Frame f = figure::cell_frame(g, slot);
    return {f.centre_x, f.centre_y};
}

namespace {

// The picture of the 800 x 600 page, worked out once per size.
const LatticePicture& page_lattice(int factors) {
    static bracket::FlipLattice lattice;
    static LatticePicture picture{};
    if (picture.lattice != nullptr && picture.layout.factors == factors) return picture;
    bracket::build_flip_lattice(factors, lattice);
    picture.lattice = &lattice;
    // Five and six factors as flip_lattice's pages 1 and 2, figure for figure.
    if (!figure::searched_lattice_layout(lattice, picture.layout)) {
        picture.layout = figure::spread_lattice_layout(lattice, SPREAD_LATTICE, SPREAD_RADIUS, SPREAD_HALO, SPREAD_TITLE);
    }
    return picture;
}

Point scaled_point(const Sheet& s, Point p) { return {scaled(s, p.x), scaled(s, p.y)}; }

}  // namespace

const LatticePicture& lattice_picture(const Sheet& sheet, int factors) {
    const LatticePicture& page = page_lattice(factors);
    // The picture stands left of PANEL_X on the 800 x 600 page: on a page
    // without the column it is drawn as large as the page's width allows.
    Sheet s = sheet;
    const int across = s.width * UNIT / PANEL_X;
    if (!s.column && across < s.unit) s.unit = across;
    if (s.unit == UNIT) return page;
    static LatticePicture picture{};
    static int unit = 0;
    if (picture.lattice != nullptr && picture.layout.factors == factors && unit == s.unit) return picture;
    picture = page;
    unit = s.unit;
    figure::LatticeLayout& l = picture.layout;
    l.radius = scaled(s, page.layout.radius);
    l.halo = scaled(s, page.layout.halo);
    l.title = scaled_point(s, page.layout.title);
    for (int g = 0; g < l.count; ++g) l.centre[g] = scaled_point(s, page.layout.centre[g]);
    return picture;
}

int lattice_figure_at(const Sheet& s, int factors, int x, int y) {
    return figure::lattice_figure_at(lattice_picture(s, factors).layout, x, y);
}

}  // namespace explorer
