#include "draw_target.h"
#include "drawn_area.h"
#include "pixels.h"
#include "rasterisers.h"

namespace raster {

namespace {

int magnitude(int v) { return v < 0 ? -v : v; }

// A midpoint walk along one quarter of the circle, from the bottom point
// (0, r) to the side (r, 0), with e = X^2 + Y^2 - r^2 kept exact. A tie moves
// a row, which is why r = 1 comes out as a plus sign. `plot` is told each
// pixel, some more than once.
template <typename Plot>
void walk_disc(int cx, int cy, int r, Plot plot) {
    plot(cx, cy + r);
    plot(cx, cy - r);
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
        for (int x = cx - half_width; x <= cx + half_width; ++x) {
            plot(x, cy + row);
            plot(x, cy - row);
        }
    }
    plot(cx + r, cy);
    plot(cx - r, cy);
}

}  // namespace

// A disc wholly on the Screen, as every vertex marker is, is stored without
// a clip at each pixel: the atlas page draws 392 of them.
void draw_disc(int cx, int cy, int r, std::uint32_t colour) {
    if (const DrawTarget* target = current_draw_target()) {
        target->disc(target->context, cx, cy, r, colour);
        return;
    }
    ScreenLock lock;
    if (r >= 0 && on_screen(cx - r, cy - r) && on_screen(cx + r, cy + r)) {
        mark_drawn_on_screen(cx - r, cy - r, cx + r, cy + r);
        if (r == 1) {
            // What the walk gives for a radius of 1, the figures' markers:
            // a plus sign.
            std::uint32_t* centre = pixel_address(cx, cy);
            const std::ptrdiff_t stride = screen->pitch / static_cast<std::ptrdiff_t>(sizeof(std::uint32_t));
            centre[-stride] = colour;
            centre[-1] = colour;
            centre[0] = colour;
            centre[1] = colour;
            centre[stride] = colour;
            return;
        }
        walk_disc(cx, cy, r, [colour](int x, int y) { store_pixel(x, y, colour); });
        return;
    }
    mark_drawn(cx - r, cy - r, cx + r, cy + r);
    walk_disc(cx, cy, r, [colour](int x, int y) { plot_clipped(x, y, colour); });
}

}  // namespace raster
