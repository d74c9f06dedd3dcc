// The classes under rotation and reflection, up to CLASSES_MOST factors: one
// figure per class, its representative, with the size of the class.
#include "display.h"
#include "explorer_drawing.h"
#include "explorer_layout.h"
#include "explorer_views.h"
#include "rasterisers.h"
#include "symmetry_classes.h"

namespace explorer {

namespace {

void draw_classes_view(const State& s) {
    const Sheet sh = sheet_of(s);
    // Tested before classes_of is called, so a size past the limit is never sorted.
    if (s.factors > CLASSES_MOST) {
        raster::draw_text(scaled(sh, TITLE_X), scaled(sh, TITLE_Y), "%d factors", s.factors);
        raster::draw_text(scaled(sh, TITLE_X), scaled(sh, 60), "The classes are drawn for up to %d factors.", CLASSES_MOST);
        return;
    }
    const ClassList& list = classes_of(s.factors);
    const Grid g = classes_grid(sh);
    raster::draw_text(scaled(sh, TITLE_X), scaled(sh, TITLE_Y), "%d factors: %d classes, page %d of %d (turns, mirrors)", s.factors,
                      list.count, s.page + 1, class_pages(s.factors));
    const int first = s.page * per_page(g);
    for (int slot = 0; slot < per_page(g) && first + slot < list.count; ++slot) {
        draw_figure(s.factors, list.representative[first + slot], cell_centre(g, slot), g.radius);
    }
    // The captions wait for a second pass, as in the atlas: a fill stops at ink, and text is ink
    // too.
    for (int slot = 0; slot < per_page(g) && first + slot < list.count; ++slot) {
        const Point c = cell_centre(g, slot);
        raster::draw_text(c.x - scaled(sh, 24), c.y + g.radius + scaled(sh, 4), "class of %d", list.size[first + slot]);
    }
}

bool open_class_figure(State& s, int x, int y) {
    // class_pages is 0 past CLASSES_MOST, which keeps the classes_of call below to the sizes that
    // are drawn.
    if (class_pages(s.factors) == 0) return false;
    const Grid g = classes_grid(sheet_of(s));
    const int slot = cell_at(g, x, y);
    // Must count by the same number of cells as the grid the page was drawn with. A negative slot
    // is caught below, before the index is used.
    const int c_index = s.page * CLASSES_PER_PAGE + slot;
    const ClassList& list = classes_of(s.factors);
    if (slot < 0 || c_index >= list.count) return false;
    open_in_step_view(s, list.representative[c_index]);
    return true;
}

bool turn_class_page(State& s, Command c) { return paged_command(s, c, class_pages(s.factors)); }

// Opens on the first page whatever bracketing was shown, where the atlas opens on the page of that
// bracketing.
void show_first_class_page(State& s) { s.page = 0; }

}  // namespace

int class_pages(int factors) {
    if (factors > CLASSES_MOST) return 0;
    const int each = CLASSES_PER_PAGE;
    // Rounds up for a partly filled last page. The count comes from classes_of, so the first call
    // for a size does the sorting.
    return (classes_of(factors).count + each - 1) / each;
}

// Keeps one list, for the size asked for last. Asking for another size refills it in place, so a
// reference from an earlier call then shows the new size: use it before asking again. The test on
// count keeps the list, empty at first, from being taken for a result.
const ClassList& classes_of(int factors) {
    static ClassList list{};
    if (list.factors == factors && list.count > 0) return list;
    bracket::sort_into_classes(factors, bracket::Symmetries::rotation_and_reflection, list);
    return list;
}

// The entries follow the order of ViewRow's fields: the view, its command, then draw, click,
// paging and shown.
extern const ViewRow CLASSES_VIEW = {View::classes, Command::show_classes, draw_classes_view, open_class_figure,
                              turn_class_page, show_first_class_page};

}  // namespace explorer
