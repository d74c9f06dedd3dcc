/*
 * Draws the three pages. Pages 1 and 2 take their lattice and layout from static arrays that
 * build_page fills on first use, and page_lattice and page_layout hand out the very data that is
 * drawn, so a position can be looked up against it. Page 3 sorts its classes anew on each call and
 * places them by class_centre.
 */
#include "lattice_pages.h"

namespace lattice {

namespace {

constexpr figure::Style CLASS_FIGURE = {1, false};  // the atlas' vertex markers
constexpr int TITLE_X = 10;                         // of page 3's headings

FlipLattice lattices[2];
figure::LatticeLayout layouts[2];
bool built[2] = {false, false};

// Any page but 1 gets slot 1, so only 1 and 2 belong here; draw_flip_page sends page 3 another
// way.
int slot_of(int page) { return page == 1 ? 0 : 1; }

void build_page(int page) {
    const int slot = slot_of(page);
    if (built[slot]) return;
    bracket::build_flip_lattice(page == 1 ? HEXAGON_FACTORS : HEPTAGON_FACTORS, lattices[slot]);
    // Searched columns exist for five and six factors only, the sizes of these two pages; another
    // size would need spread_lattice_layout.
    figure::searched_lattice_layout(lattices[slot], layouts[slot]);
    built[slot] = true;
}

// Page 3: a row of hexagons, then two rows of octagons, the size of each
// class under its figure.
constexpr int PAGE3_TITLE_Y = 8;
constexpr int HEXAGON_HEADING_Y = 40, HEXAGON_ROW_Y = 130, HEXAGON_FIRST_X = 280, HEXAGON_STEP_X = 120;
constexpr int OCTAGON_HEADING_Y = 215, OCTAGON_ROW_Y = 310, OCTAGON_FIRST_X = 100, OCTAGON_STEP_X = 120;
constexpr int OCTAGON_ROW_STEP = 150, OCTAGONS_PER_ROW = 6;
constexpr int SIZE_DX = -8, SIZE_DY = 46;  // the size's top-left corner from the figure's centre

void draw_class_figure(const SymmetryClasses& classes, int c, Point centre) {
    // A class keeps only its representative's place in the order; unrank turns that back into a
    // shape.
    figure::draw_bracketing(bracket::unrank(classes.factors, classes.representative[c]),
                            {centre.x, centre.y, CLASS_RADIUS}, CLASS_FIGURE);
    raster::draw_text(centre.x + SIZE_DX, centre.y + SIZE_DY, "%d", classes.size[c]);
}

void draw_classes_page() {
    // Static, which keeps them off the stack. octagon_turns is sorted only for its count in the
    // heading.
    static SymmetryClasses hexagon_classes, octagon_classes, octagon_turns;
    bracket::sort_into_classes(HEXAGON_FACTORS, bracket::Symmetries::rotation_and_reflection, hexagon_classes);
    bracket::sort_into_classes(OCTAGON_FACTORS, bracket::Symmetries::rotation_and_reflection, octagon_classes);
    bracket::sort_into_classes(OCTAGON_FACTORS, bracket::Symmetries::rotation, octagon_turns);

    raster::draw_text(TITLE_X, PAGE3_TITLE_Y, "%s", "Triangulations up to rotation and reflection");
    raster::draw_text(TITLE_X, HEXAGON_HEADING_Y, "hexagon: %d in %d classes",
                      static_cast<int>(bracket::bracketing_count(HEXAGON_FACTORS)), hexagon_classes.count);
    for (int c = 0; c < hexagon_classes.count; ++c) {
        draw_class_figure(hexagon_classes, c, class_centre(HEXAGON_FACTORS, c));
    }
    raster::draw_text(TITLE_X, OCTAGON_HEADING_Y, "octagon: %d in %d classes (%d under rotation alone)",
                      static_cast<int>(bracket::bracketing_count(OCTAGON_FACTORS)), octagon_classes.count,
                      octagon_turns.count);
    for (int c = 0; c < octagon_classes.count; ++c) {
        draw_class_figure(octagon_classes, c, class_centre(OCTAGON_FACTORS, c));
    }
}

}  // namespace

// Any size but HEXAGON_FACTORS is placed as the octagon. Its class 7 falls in the second row and
// second column: x = 100 + 120 * 1 = 220, y = 310 + 150 * 1 = 460.
Point class_centre(int factors, int c) {
    if (factors == HEXAGON_FACTORS) return {HEXAGON_FIRST_X + HEXAGON_STEP_X * c, HEXAGON_ROW_Y};
    return {OCTAGON_FIRST_X + OCTAGON_STEP_X * (c % OCTAGONS_PER_ROW),
            OCTAGON_ROW_Y + OCTAGON_ROW_STEP * (c / OCTAGONS_PER_ROW)};
}

const FlipLattice& page_lattice(int page) {
    build_page(page);
    return lattices[slot_of(page)];
}

const figure::LatticeLayout& page_layout(int page) {
    build_page(page);
    return layouts[slot_of(page)];
}

void draw_flip_page(int page) {
    if (page == 3) {
        draw_classes_page();
    } else {
        figure::draw_lattice(page_lattice(page), page_layout(page));
    }
}

}  // namespace lattice
