// The baseline build of the benchmark: the kit's fill replaced by the plain
// recursive one, everything else the same.
#include "flood_fill.h"
#include "pixels.h"
#include "recursive_flood_fill.h"

namespace raster {

void flood_fill(int x, int y, std::uint32_t fill, std::uint32_t border) {
    if (fill == border) return;
    ScreenLock lock;
    reference::recursive_flood_fill(x, y, fill, border);
}

}  // namespace raster
