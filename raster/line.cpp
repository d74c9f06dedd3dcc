#include "draw_target.h"
#include "drawn_area.h"
#include "pixels.h"
#include "rasterisers.h"

namespace raster {

namespace {

// The walk of draw_line; `plot` is told each position in turn.
template <typename Plot>
void walk(int x0, int y0, int x1, int y1, Plot plot) {
    int x = x0;
    int y = y0;
    plot(x, y);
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
            plot(x, y);
            err += ay;
            if (err >= ax) {
                err -= ax;
                y += sy;
                plot(x, y);
            }
        }
    } else {
        for (int n = 0; n < ay; ++n) {
            y += sy;
            plot(x, y);
            err += ax;
            if (err >= ay) {
                err -= ay;
                x += sx;
                plot(x, y);
            }
        }
    }
}

// The same walk on a line that lies wholly on the Screen, by pointer. The
// minor step is a branch: made branch-free (the major step's pixel stored a
// second time where the minor step is not taken, the step masked in), every
// step waited for the error term's sum, comparison and masking in turn, and
// the atlas page's lines took two and a half times as long as with the
// branch, mispredictions included.
void walk_on_screen(int x0, int y0, int x1, int y1, std::uint32_t colour) {
    std::uint32_t* p = pixel_address(x0, y0);
    *p = colour;
    const std::ptrdiff_t stride = screen->pitch / static_cast<std::ptrdiff_t>(sizeof(std::uint32_t));
    const int dx = x1 - x0;
    const int dy = y1 - y0;
    const std::ptrdiff_t step_x = dx > 0 ? 1 : -1;
    const std::ptrdiff_t step_y = dy > 0 ? stride : -stride;
    const int ax = dx < 0 ? -dx : dx;
    const int ay = dy < 0 ? -dy : dy;
    const bool x_major = ax >= ay;
    const int major = x_major ? ax : ay;
    const int minor = x_major ? ay : ax;
    const std::ptrdiff_t major_step = x_major ? step_x : step_y;
    const std::ptrdiff_t minor_step = x_major ? step_y : step_x;
    int err = 0;
    for (int n = 0; n < major; ++n) {
        p += major_step;
        *p = colour;
        err += minor;
        if (err >= major) {
            err -= major;
            p += minor_step;
            *p = colour;
        }
    }
}

}  // namespace

// The error term starts at 0, not at half the major length, and the minor
// step follows the major step that makes it reach the major length: the walk
// keeps to its starting row (or column) as long as it can, and a 45 degree
// line is a staircase that moves in x first.
//
// The walk never leaves the box of its two ends, so a line whose ends are
// both on the Screen is clipped once, here, rather than at every pixel.
void draw_line(int x0, int y0, int x1, int y1, std::uint32_t colour) {
    if (const DrawTarget* target = current_draw_target()) {
        target->line(target->context, x0, y0, x1, y1, colour);
        return;
    }
    ScreenLock lock;
    const int left = x0 < x1 ? x0 : x1;
    const int right = x0 < x1 ? x1 : x0;
    const int top = y0 < y1 ? y0 : y1;
    const int bottom = y0 < y1 ? y1 : y0;
    if (on_screen(x0, y0) && on_screen(x1, y1)) {
        mark_drawn_on_screen(left, top, right, bottom);
        walk_on_screen(x0, y0, x1, y1, colour);
        return;
    }
    mark_drawn(left, top, right, bottom);
    walk(x0, y0, x1, y1, [colour](int x, int y) { plot_clipped(x, y, colour); });
}

}  // namespace raster
