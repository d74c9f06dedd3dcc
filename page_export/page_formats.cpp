/*
 * Answers every question about the output formats from one table, so a new row is found by value,
 * by name and in the printed list alike. PNG's row has a null writer, which callers must test for
 * before calling it.
 */
#include "page_formats.h"

#include "svg_writer.h"
#include "tikz_writer.h"

#include <cstdio>
#include <cstring>

namespace {

void write_svg(TextWriter& out, const vector_page::Page& page, const char* title, double) {
    put_svg(out, page, title);
}

}  // namespace

const FormatRow FORMATS[] = {
    {PageFormat::png, "png", ".png", nullptr, false},
    {PageFormat::svg, "svg", ".svg", write_svg, false},
    {PageFormat::tikz, "tikz", ".tex", put_tikz, true},
};

const int FORMAT_COUNT = static_cast<int>(sizeof FORMATS / sizeof FORMATS[0]);

const FormatRow& format_row(PageFormat format) {
    for (int k = 0; k < FORMAT_COUNT; ++k) {
        if (FORMATS[k].format == format) return FORMATS[k];
    }
    // A value without a row gets the first one, PNG.
    return FORMATS[0];
}

bool format_of_name(const char* name, PageFormat& format) {
    for (int k = 0; k < FORMAT_COUNT; ++k) {
        if (std::strcmp(FORMATS[k].name, name) == 0) {
            format = FORMATS[k].format;
            return true;
        }
    }
    return false;
}

void write_format_names(char* out, std::size_t size) {
    std::size_t used = 0;
    out[0] = '\0';
    for (int k = 0; k < FORMAT_COUNT && used < size; ++k) {
        const char* between = k == 0 ? "" : (k + 1 == FORMAT_COUNT ? " or " : ", ");
        const int n = std::snprintf(out + used, size - used, "%s%s", between, FORMATS[k].name);
        if (n < 0) return;
        // snprintf returns the length it wanted, so after a cut `used` is at least `size` and the
        // loop ends before `size - used` can wrap.
        used += static_cast<std::size_t>(n);
    }
}
