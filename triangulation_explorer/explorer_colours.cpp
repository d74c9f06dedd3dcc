// The explorer's colours through flips: the eye follows colours, so a flip
// must leave every triangle it does not touch as it was.
#include "explorer.h"

#include "bracket_core.h"

#include <algorithm>
#include <array>

namespace explorer {

namespace {

using Corners = std::array<int, 3>;

// Sorting the corners makes two triangles compare equal whenever they join the same three
// vertices, whichever is named first.
Corners corners_of(const bracket::Triangle& t) {
    Corners c{t.first, t.second, t.third};
    std::sort(c.begin(), c.end());
    return c;
}

}  // namespace

void colour_by_steps(std::int8_t* colours, int factors) {
    for (int k = 0; k < bracket::MAX_FACTORS; ++k) colours[k] = static_cast<std::int8_t>(k < factors - 1 ? k : 0);
}

// Triangles are matched by their corners, since the same triangle can stand at another index after
// the flip. The two bracketings must be one flip apart: `made` holds two new triangles, and a
// third would get no colour here.
void colours_after_flip(int factors, std::int32_t from, const std::int8_t* from_colours, std::int32_t to,
                        std::int8_t* to_colours) {
    const bracket::ReducedTriangles before = bracket::reduction_triangles(bracket::unrank(factors, from));
    const bracket::ReducedTriangles after = bracket::reduction_triangles(bracket::unrank(factors, to));
    bool kept[bracket::MAX_FACTORS] = {};
    int made[2], made_count = 0;
    for (int k = 0; k < after.count; ++k) {
        const Corners c = corners_of(after.triangles[k]);
        int found = -1;
        for (int j = 0; j < before.count && found < 0; ++j) {
            if (corners_of(before.triangles[j]) == c) found = j;
        }
        if (found >= 0) {
            kept[found] = true;
            to_colours[k] = from_colours[found];
        } else if (made_count < 2) {
            made[made_count++] = k;
        }
    }
    int given = 0;
    // The new triangles take the colours of those that vanished, in index order: if triangles 0
    // and 1 of three go and 2 stays, the first new one takes 0's colour and the second 1's.
    for (int j = 0; j < before.count && given < made_count; ++j) {
        if (!kept[j]) to_colours[made[given++]] = from_colours[j];
    }
}

}  // namespace explorer
