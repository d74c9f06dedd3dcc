// page_export's output formats, one row each: the name --format takes, the
// file ending, and how a page is written (a vector format from the page the
// kit recorded; PNG, the only raster format, from the Screen's pixels).
#ifndef PAGE_EXPORT_PAGE_FORMATS_H
#define PAGE_EXPORT_PAGE_FORMATS_H

#include "text_writer.h"
#include "vector_page.h"

#include <cstddef>

enum class PageFormat { png, svg, tikz };

struct FormatRow {
    PageFormat format;
    const char* name;       // after --format
    const char* extension;  // of the file, with its dot
    // Writes a recorded page; null for PNG. width_cm is --width's, which
    // only a format that takes it reads.
    void (*write)(TextWriter& out, const vector_page::Page& page, const char* title, double width_cm);
    bool takes_width;
};

extern const FormatRow FORMATS[];
extern const int FORMAT_COUNT;

const FormatRow& format_row(PageFormat format);

// The format of a --format name; false for none.
bool format_of_name(const char* name, PageFormat& format);

// The names in the table's order as a sentence: "png, svg or tikz".
void write_format_names(char* out, std::size_t size);

// The file name's ending for each format, with its dot.
inline const char* file_extension(PageFormat format) { return format_row(format).extension; }

#endif
