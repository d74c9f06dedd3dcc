#include "pixels.h"
#include "rasterisers.h"

namespace raster {

// The error term starts at 0, not at half the major length, and the minor
// step follows the major step that makes it reach the major length: the walk
// keeps to its starting row (or column) as long as it can, and a 45 degree
// line is a staircase that moves in x first.
void draw_line(int x0, int y0, int x1, int y1, std::uint32_t colour) {
    ScreenLock lock;
    int x = x0;
    int y = y0;
    plot_clipped(x, y, colour);
    const int dx = x1 - x0;
    const int dy = y1 - y0;
    const int sx = dx > 0 ? 1 : -1;
    const int sy = dy > 0 ? 1 : -1;
    const int ax = dx < 0 ? -dx : dx;
    const int ay = dy < 0 ? -dy : dy;
    int err = 0;
    if (ax >= ay) {
        for (int n = 0; n < ax; ++n) {
            x += sx;
            plot_clipped(x, y, colour);
            err += ay;
            if (err >= ax) {
                err -= ax;
                y += sy;
                plot_clipped(x, y, colour);
            }
        }
    } else {
        for (int n = 0; n < ay; ++n) {
            y += sy;
            plot_clipped(x, y, colour);
            err += ax;
            if (err >= ay) {
                err -= ay;
                x += sx;
                plot_clipped(x, y, colour);
            }
        }
    }
}

}  // namespace raster
