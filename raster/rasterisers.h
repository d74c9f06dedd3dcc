// Integer line and disc rasterisers. Both clip pixel by pixel: positions off
// the Screen are skipped and the walk goes on, so what lands on the Screen is
// exactly the unclipped figure's part there.
#ifndef RASTER_RASTERISERS_H
#define RASTER_RASTERISERS_H

#include <cstdint>

namespace raster {

// A 4-connected walk from (x0, y0) to (x1, y1), both ends plotted. The pixels
// depend on the direction: A to B and B to A can differ, so callers fix it.
void draw_line(int x0, int y0, int x1, int y1, std::uint32_t colour);

// A filled disc of radius r >= 0 around (cx, cy); r = 0 is the centre pixel.
void draw_disc(int cx, int cy, int r, std::uint32_t colour);

}  // namespace raster

#endif
