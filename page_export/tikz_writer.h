// A recorded page as a tikzpicture for a LaTeX document to \input: no
// preamble of its own, its colours defined once by name inside the picture,
// coordinates in cm for a picture `width_cm` wide (the page's 800 x 600
// pixels scaled alike in both directions), the texts as nodes in the
// document's font, scaled to the pixels' 20 px em.
#ifndef PAGE_EXPORT_TIKZ_WRITER_H
#define PAGE_EXPORT_TIKZ_WRITER_H

#include "text_writer.h"
#include "vector_page.h"

constexpr double DEFAULT_TIKZ_WIDTH_CM = 12;
constexpr double LEAST_TIKZ_WIDTH_CM = 1;
constexpr double MOST_TIKZ_WIDTH_CM = 100;

void put_tikz(TextWriter& out, const vector_page::Page& page, const char* title, double width_cm);

#endif
