// One figure on a page of its own: the triangulated polygon of a bracketing
// of 2 to 20 factors, its vertices numbered as on hexagon_steps' pages (or
// not), its triangles filled in reduction order with the pages' colours.
#ifndef PAGE_EXPORT_FIGURE_PAGE_H
#define PAGE_EXPORT_FIGURE_PAGE_H

#include "bracketing_order.h"

constexpr int LEAST_FIGURE_FACTORS = 2;  // a triangle: the smallest polygon

struct FigureRequest {
    bracket::Shape shape;
    char text[bracket::MAX_TEXT + 1];  // the bracketing as "(", ")" and "x"
    bool numbered;
    char problem[128];                 // why the bracketing was refused
    int position;                      // of the fault, from 1; 0 when the fault is in no one place
};

// False, with `problem` saying what and where, for a text that is no
// bracketing of LEAST_FIGURE_FACTORS to MAX_FACTORS factors.
bool read_figure(const char* text, bool numbered, FigureRequest& figure);

// Draws the figure through the kit, on the Screen or its draw target.
void draw_figure_page(const FigureRequest& figure);

#endif
