/*
 * Draws one page in two passes over a bracketing: first its characters and tokens as text, then
 * its reduction, in which each triangle found is written in a row and painted on the hexagon. The
 * two callbacks handed to reduce_all share one row counter.
 */
#include "step_pages.h"

namespace steps {

namespace {

constexpr int PAGE_NUMBER_X = 10, PAGE_NUMBER_Y = 20;
constexpr int CHARACTER_X = 10, CHARACTER_STEP = 20, CHARACTER_Y = 60;
constexpr int TOKEN_X = 100, TOKEN_STEP = 30, TOKEN_Y = 350;
constexpr int ROW_Y = 400, ROW_STEP = 20;
constexpr int TRIANGLE_X = 3;
constexpr int ROW_TOKEN_X = 100, ROW_TOKEN_STEP = 50;

}  // namespace

void draw_step_page(const bracket::BracketTable& table, int g) {
    const char* bracketing = table.entries[LAST_LEVEL][g];
    raster::draw_text(PAGE_NUMBER_X, PAGE_NUMBER_Y, "%d ", g + 1);

    bracket::TokenList list = bracket::tokenize(bracketing, CHARACTERS);
    for (int i = 0; i < CHARACTERS; ++i) {
        raster::draw_text(CHARACTER_X + CHARACTER_STEP * i, CHARACTER_Y, "%c", bracketing[i]);
    }
    for (int i = 0; i < CHARACTERS; ++i) {
        raster::draw_text(TOKEN_X + TOKEN_STEP * i, TOKEN_Y, "%d", list.tokens[i]);
    }

    raster::layout_polygon(HEXAGON);
    // The ordinal is raised before each paint, so the first triangle is number 1; without this
    // reset the count would run on from the page before.
    raster::triangle_ordinal = 0;
    int row = 0;
    bracket::reduce_all(
        list, VERTEX_COUNT,
        [&row](const bracket::Triangle& t) {
            // The second and third numbers are shown through long conversions.
            raster::draw_text(TRIANGLE_X, ROW_Y + ROW_STEP * row, "(%d %ld %ld)", t.first, static_cast<long>(t.second),
                              static_cast<long>(t.third));
            ++raster::triangle_ordinal;
            raster::paint_triangle(t.first, t.second, t.third);
        },
        [&row](const bracket::TokenList& reduced) {
            for (int j = 0; j < reduced.length; ++j) {
                // The third token of the second row stands at x = 100 + 50 * 2 = 200, y = 400 + 20
                // = 420. The row moves on only after its tokens, so a triangle and the list
                // reported next share a line.
                raster::draw_text(ROW_TOKEN_X + ROW_TOKEN_STEP * j, ROW_Y + ROW_STEP * row, "%d", reduced.tokens[j]);
            }
            ++row;
        });
}

}  // namespace steps
