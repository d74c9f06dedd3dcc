// The span fill written as plain recursion, one call per seed, exactly as
// its rules read. Kept as the oracle the kit's fill is checked against and
// as the baseline of the benchmark.
#ifndef TESTS_RECURSIVE_FLOOD_FILL_H
#define TESTS_RECURSIVE_FLOOD_FILL_H

#include <cstdint>

namespace reference {

// As raster::flood_fill; a seed off the Screen counts as border.
void recursive_flood_fill(int x, int y, std::uint32_t fill, std::uint32_t border);

}  // namespace reference

#endif
