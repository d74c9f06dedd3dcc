// The help page: the lines of the command table, one under the other. A
// click anywhere off the controls goes back to the view before it.
#include "display.h"
#include "explorer_commands.h"
#include "explorer_drawing.h"
#include "explorer_layout.h"
#include "explorer_views.h"
#include "rasterisers.h"

#include <cstdio>
#include <cstring>

namespace explorer {

namespace {

constexpr int FIRST_LINE_Y = 50, LINE_STEP = 30, WRAP_INDENT = 20;

// A line too wide for the page (a phone's, without the column) goes on in
// the next, indented, broken after its last blank that fits; returns the
// page lines it took.
int draw_wrapped(const Sheet& sh, int y, const char* line) {
    const int x = scaled(sh, TITLE_X), right = panel_x(sh) - scaled(sh, TITLE_X);
    char part[160];
    int lines = 0;
    while (*line != '\0') {
        int length = static_cast<int>(std::strlen(line)), fits = length;
        std::snprintf(part, sizeof part, "%s", line);
        const int left = lines == 0 ? x : x + scaled(sh, WRAP_INDENT);
        while (raster::text_width(part) > right - left) {
            int blank = fits - 1;
            while (blank > 0 && line[blank] != ' ') --blank;
            if (blank <= 0) break;  // one word wider than the page: drawn as it is
            fits = blank;
            part[fits] = '\0';
        }
        raster::draw_text(left, y + scaled(sh, LINE_STEP) * lines, "%s", part);
        ++lines;
        line += fits;
        while (*line == ' ') ++line;
    }
    return lines;
}

void draw_help_view(const State& s) {
    const Sheet sh = sheet_of(s);
    raster::draw_text(scaled(sh, TITLE_X), scaled(sh, TITLE_Y), "%s", "Keys and clicks");
    int y = scaled(sh, FIRST_LINE_Y);
    for (int k = 0; help_line(k) != nullptr; ++k) y += scaled(sh, LINE_STEP) * draw_wrapped(sh, y, help_line(k));
}

bool leave_help(State& s, int, int) {
    s.view = s.before_help;
    return true;
}

}  // namespace

extern const ViewRow HELP_VIEW = {View::help, Command::help, draw_help_view, leave_help, nullptr, nullptr};

}  // namespace explorer
