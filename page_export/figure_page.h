// One figure on a page of its own: the triangulated polygon of a bracketing
// of 2 to 20 factors, its vertices numbered as on hexagon_steps' pages (or
// not), its triangles filled in reduction order with the pages' colours; or
// the bracketing's object in another Catalan family, or all of them.
#ifndef PAGE_EXPORT_FIGURE_PAGE_H
#define PAGE_EXPORT_FIGURE_PAGE_H

#include "bracketing_order.h"
#include "family_figures.h"

constexpr int LEAST_FIGURE_FACTORS = 2;  // a triangle: the smallest polygon

struct FigureRequest {
    bracket::Shape shape;
    char text[bracket::MAX_TEXT + 1];  // the bracketing as "(", ")" and "x"
    bool numbered;
    bool all_families;                 // every family's figure, in a grid
    figure::FamilyFigure family;       // else this one
    const char* what;                  // what the text was read as: "bracketing", or the --from family
    char problem[192];                 // why the bracketing was refused
    int position;                      // of the fault, from 1; 0 when the fault is in no one place
};

// False, with `problem` saying what and where, for a text that is no
// bracketing of LEAST_FIGURE_FACTORS to MAX_FACTORS factors (or, with
// `from`, no value of that family of so many), or a family figure with no
// such name. `from` and `family` may be null: a bracketing, the polygon.
bool read_figure(const char* text, const char* from, const char* family, bool numbered, FigureRequest& figure);

// Draws the figure through the kit, on the Screen or its draw target, for
// a page of width x height (800 x 600 unless --size gave another).
void draw_figure_page(const FigureRequest& figure, int width, int height);

#endif
