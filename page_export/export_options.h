// page_export's command line: the pages into a directory, or one figure into
// a file, in one of three formats.
#ifndef PAGE_EXPORT_EXPORT_OPTIONS_H
#define PAGE_EXPORT_EXPORT_OPTIONS_H

#include "page_formats.h"

struct ExportOptions {
    PageFormat format = PageFormat::png;
    double width_cm;           // of a TikZ picture
    const char* figure;        // the bracketing after --figure, or null for the pages
    const char* family;        // after --family: the figure's family, "all", or null for the polygon
    const char* from;          // after --from: the family whose value --figure gives, or null for a bracketing
    bool numbers = true;       // of the figure's vertices
    // After --size: the explorer's pages drawn at this size (the window's
    // 800 x 600 else).
    bool size_given = false;
    // After --palette: "safe" starts the explorer's pages in the colours for
    // colour-blind viewers; "standard" in its own.
    bool palette_given = false;
    bool safe_colours = false;
    int page_width = 800, page_height = 600;
    // After --page-buttons and --least-text: the explorer's pages without
    // their column of controls, and with no text smaller than least_text.
    bool page_buttons = false;
    bool least_text_given = false;
    int least_text = 0;
    const char* operand;       // the directory (pages) or the file (figure); null when not given
};

// Returns the options, or ends the process: with the usage on standard
// output and status 0 for --help, with a message and the usage on standard
// error and status 2 for anything it cannot take.
constexpr int LEAST_PAGE_WIDTH = 320, LEAST_PAGE_HEIGHT = 240;
constexpr int MOST_PAGE_WIDTH = 3840, MOST_PAGE_HEIGHT = 2160;

ExportOptions read_export_options(int argc, char** argv, const char* program, const char* usage);

#endif
