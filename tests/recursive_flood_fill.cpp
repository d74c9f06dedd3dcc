/*
 * Paints the seed's row outwards to the border, then calls itself for the rows above and below; a
 * seed already filled returns at once, which ends the recursion.
 */
#include "recursive_flood_fill.h"

#include "pixels.h"

namespace reference {

void recursive_flood_fill(int x, int y, std::uint32_t fill, std::uint32_t border) {
    if (!raster::on_screen(x, y)) return;
    const std::uint32_t seed = raster::get_pixel(x, y);
    if (seed == border || seed == fill) return;
    raster::put_pixel(x, y, fill);
    int i = x - 1;
    while (i > 0) {
        if (raster::get_pixel(i, y) == border) break;
        raster::put_pixel(i, y, fill);
        i = i - 1;
    }
    int j = x + 1;
    while (j <= 799) {
        if (raster::get_pixel(j, y) == border) break;
        raster::put_pixel(j, y, fill);
        j = j + 1;
    }
    // The range starts where the left scan stopped, one column beyond the painted span.
    for (int k = i; k <= j - 1; ++k) {
        if (y > 1) recursive_flood_fill(k, y - 1, fill, border);
        if (y < 599) recursive_flood_fill(k, y + 1, fill, border);
    }
}

}  // namespace reference
