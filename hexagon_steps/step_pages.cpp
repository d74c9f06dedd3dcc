/*
 * Draws one page on the Screen: a bracketing's characters and token numbers, then its reduction, a
 * row of text per step, while the matching triangles are painted into the hexagon. A page number
 * is unranked into a shape, which is spelled and tokenized, and the two callbacks given to
 * reduce_all draw each step as it happens.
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

void draw_step_page(int g) {
    const bracket::Shape shape = bracket::unrank(FACTORS, g);
    char bracketing[bracket::MAX_TEXT + 1];
    const int characters = bracket::spell(shape, bracketing);
    raster::draw_text(PAGE_NUMBER_X, PAGE_NUMBER_Y, "%d ", g + 1);

    bracket::TokenList list = bracket::tokenize(shape);
    for (int i = 0; i < characters; ++i) {
        raster::draw_text(CHARACTER_X + CHARACTER_STEP * i, CHARACTER_Y, "%c", bracketing[i]);
    }
    // Uses the character count for the tokens too, relying on tokenize giving one token per
    // character of the spelling.
    for (int i = 0; i < characters; ++i) {
        raster::draw_text(TOKEN_X + TOKEN_STEP * i, TOKEN_Y, "%d", bracket::token_number(list.tokens[i]));
    }

    const figure::PolygonLayout hexagon = figure::layout_polygon(FACTORS, HEXAGON, HEXAGON_STYLE);
    // Shared by reference between both callbacks. It sets the text line, so row 0 is at y 400 and
    // row 1 at y 420, and it is also the place number passed to paint_triangle.
    int row = 0;
    bracket::reduce_all(
        list,
        [&row, &hexagon](const bracket::Triangle& t) {
            // The second and third numbers are shown through long conversions.
            raster::draw_text(TRIANGLE_X, ROW_Y + ROW_STEP * row, "(%d %ld %ld)", t.first, static_cast<long>(t.second),
                              static_cast<long>(t.third));
            figure::paint_triangle(hexagon, t, row);
        },
        [&row](const bracket::TokenList& reduced) {
            for (int j = 0; j < reduced.length; ++j) {
                raster::draw_text(ROW_TOKEN_X + ROW_TOKEN_STEP * j, ROW_Y + ROW_STEP * row, "%d",
                                  bracket::token_number(reduced.tokens[j]));
            }
            // Advances only after the reduced list is drawn, so a triangle and the list it leaves
            // share a line. This needs reduce_all to report the triangle before the list.
            ++row;
        });
}

}  // namespace steps
