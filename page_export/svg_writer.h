// A recorded page as SVG 1.1: an 800 x 600 viewBox in the Screen's pixels,
// every shape at the coordinates the page code gave (a point being the
// centre of its pixel), the fills in the Palette's colours, the texts as
// text in the kit's font with a serif fallback. Written to be read and
// diffed: one element per layer and colour, integers throughout.
#ifndef PAGE_EXPORT_SVG_WRITER_H
#define PAGE_EXPORT_SVG_WRITER_H

#include "text_writer.h"
#include "vector_page.h"

void put_svg(TextWriter& out, const vector_page::Page& page, const char* title);

#endif
