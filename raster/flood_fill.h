#ifndef RASTER_FLOOD_FILL_H
#define RASTER_FLOOD_FILL_H

#include <cstdint>

namespace raster {

// Fills the region around (x, y) bounded by pixels of the border colour.
// Only the border stops it: any other colour in the region, the fill colour
// included, is painted over; a pixel already of the fill colour stops only a
// fill that starts on it. A fill colour equal to the border paints nothing.
// Never touches a pixel off the Screen, wherever the
// region reaches.
void flood_fill(int x, int y, std::uint32_t fill, std::uint32_t border);

}  // namespace raster

#endif
