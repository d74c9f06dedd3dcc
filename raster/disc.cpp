#include "draw_target.h"
#include "drawn_area.h"
#include "pixels.h"
#include "rasterisers.h"

namespace raster {

namespace {

void span(int from_x, int to_x, int y, std::uint32_t colour) {
    for (int x = from_x; x <= to_x; ++x) plot_clipped(x, y, colour);
}

int magnitude(int v) { return v < 0 ? -v : v; }

}  // namespace

// A midpoint walk along one quarter of the circle, from the bottom point
// (0, r) to the side (r, 0), with e = X^2 + Y^2 - r^2 kept exact. A tie moves
// a row, which is why r = 1 comes out as a plus sign.
void draw_disc(int cx, int cy, int r, std::uint32_t colour) {
    if (draw_target != nullptr) {
        draw_target->disc(cx, cy, r, colour);
        return;
    }
    ScreenLock lock;
    mark_drawn(cx - r, cy - r, cx + r, cy + r);
    plot_clipped(cx, cy + r, colour);
    plot_clipped(cx, cy - r, colour);
    int half_width = 0;
    int row = r;
    int e = 0;
    int a = 0;      // 2 * half_width
    int b = 2 * r;  // 2 * row
    while (row > 0) {
        const int ex = e + a + 1;
        const int ey = e - b + 1;
        if (magnitude(ex) < magnitude(ey)) {
            ++half_width;
            a += 2;
            e = ex;
        } else {
            --row;
            b -= 2;
            e = ey;
        }
        span(cx - half_width, cx + half_width, cy + row, colour);
        span(cx - half_width, cx + half_width, cy - row, colour);
    }
    plot_clipped(cx + r, cy, colour);
    plot_clipped(cx - r, cy, colour);
}

}  // namespace raster
