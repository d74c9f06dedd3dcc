// The help page: the lines of the command table, one under the other. A
// click anywhere off the controls goes back to the view before it.
#include "display.h"
#include "explorer_commands.h"
#include "explorer_drawing.h"
#include "explorer_views.h"
#include "rasterisers.h"

namespace explorer {

namespace {

void draw_help_view(const State& s) {
    const Sheet sh = sheet_of(s);
    raster::draw_text(scaled(sh, TITLE_X), scaled(sh, TITLE_Y), "%s", "Keys and clicks");
    for (int k = 0; help_line(k) != nullptr; ++k) {
        raster::draw_text(scaled(sh, TITLE_X), scaled(sh, 50 + 30 * k), "%s", help_line(k));
    }
}

bool leave_help(State& s, int, int) {
    s.view = s.before_help;
    return true;
}

}  // namespace

extern const ViewRow HELP_VIEW = {View::help, Command::help, draw_help_view, leave_help, nullptr, nullptr};

}  // namespace explorer
