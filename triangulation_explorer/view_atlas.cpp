// The atlas: every triangulation of the size, a page of figures at a time,
// for sizes of at most ATLAS_MOST_PAGES pages.
#include "display.h"
#include "explorer_drawing.h"
#include "explorer_layout.h"
#include "explorer_views.h"
#include "rasterisers.h"

namespace explorer {

namespace {

void draw_atlas_view(const State& s) {
    const Sheet sh = sheet_of(s);
    const int x = scaled(sh, TITLE_X);
    const std::int32_t count = bracket::bracketing_count(s.factors);
    // A size with too many pages gets a text in place of the grid. The click and the paging make
    // the same test, so nothing can be opened or turned there.
    if (!atlas_offered(s.factors)) {
        raster::draw_text(x, scaled(sh, TITLE_Y), "%d factors: %ld triangulations", s.factors, static_cast<long>(count));
        raster::draw_text(x, scaled(sh, 60), "The atlas would take %d pages, more than %d.", atlas_pages(s.factors),
                          ATLAS_MOST_PAGES);
        raster::draw_text(x, scaled(sh, 90), "The classes (c) show one figure per class up to %d", CLASSES_MOST);
        raster::draw_text(x, scaled(sh, 114), "%s", "factors: press - for fewer factors.");
        return;
    }
    const Grid g = atlas_grid(sh, s.factors);
    raster::draw_text(x, scaled(sh, TITLE_Y), "%d factors: %ld triangulations, page %d of %d", s.factors,
                      static_cast<long>(count), s.page + 1, atlas_pages(s.factors));
    // The rank of the page's first figure: with 20 to a page, page 2 starts at rank 40, captioned
    // 41. The loops also stop at count, since the last page may be partly filled.
    const int first = s.page * per_page(g);
    // Figures before texts: a fill stops at ink, text included.
    for (int slot = 0; slot < per_page(g) && first + slot < count; ++slot) {
        draw_figure(s.factors, first + slot, cell_centre(g, slot), g.radius);
    }
    for (int slot = 0; slot < per_page(g) && first + slot < count; ++slot) {
        const Point c = cell_centre(g, slot);
        // Works back from the figure's centre to the top left corner of its cell, where the
        // caption goes.
        raster::draw_text(c.x - g.centre_dx - g.cell_w / 2 + scaled(sh, 2), c.y + g.centre_dy - g.cell_h / 2, "%d", first + slot + 1);
    }
}

bool open_atlas_figure(State& s, int x, int y) {
    if (!atlas_offered(s.factors)) return false;
    const Grid g = atlas_grid(sheet_of(s), s.factors);
    const int slot = cell_at(g, x, y);
    // Counts by atlas_per_page where the drawing counts by per_page of the grid. The two must
    // agree, or a click opens another figure than the one under it.
    const std::int32_t rank = s.page * atlas_per_page(s.factors) + slot;
    // Refuses a click outside the cells (a negative slot) and one on an empty cell after the last
    // figure.
    if (slot < 0 || rank >= bracket::bracketing_count(s.factors)) return false;
    open_in_step_view(s, rank);
    return true;
}

bool turn_atlas_page(State& s, Command c) {
    // For a size without an atlas, 0 pages means there is none to turn.
    return paged_command(s, c, atlas_offered(s.factors) ? atlas_pages(s.factors) : 0);
}

// Opens on the page of the bracketing the step view shows.
void show_atlas_page(State& s) {
    // Whole division finds the page: rank 50 with 20 to a page is on page 2, the third.
    if (atlas_offered(s.factors)) s.page = s.rank / atlas_per_page(s.factors);
}

}  // namespace

int atlas_pages(int factors) {
    const int each = atlas_per_page(factors);
    // Rounds up, so that a partly filled last page counts: 42 figures with 20 to a page give (42 +
    // 19) / 20 = 3.
    return static_cast<int>((bracket::bracketing_count(factors) + each - 1) / each);
}

bool atlas_offered(int factors) { return atlas_pages(factors) <= ATLAS_MOST_PAGES; }

// A const at namespace scope is private to its file unless declared extern. The table in
// explorer_views.cpp needs to link to this one.
extern const ViewRow ATLAS_VIEW = {View::atlas, Command::show_atlas, draw_atlas_view, open_atlas_figure, turn_atlas_page,
                            show_atlas_page};

}  // namespace explorer
