/*
 * Checks pixel access, the clearing of a page and the palette. The clearing tests draw something,
 * clear, and scan the page with drawn(), so a pixel the clear missed shows up as a leftover. One
 * test moves raster::screen to SDL's own surface and back, while the others stay on the padded
 * one.
 */
#include "raster_fixture.h"

#include "display.h"
#include "flood_fill.h"
#include "pixels.h"
#include "rasterisers.h"

namespace {

using namespace raster_testing;
using raster::palette;

class Pixels : public RasterTest {};

TEST_F(Pixels, CornersAreTheFirstAndLastWordsOfTheirRows) {
    const std::uint32_t ink = palette.colours[0];
    raster::put_pixel(0, 0, ink);
    raster::put_pixel(799, 599, palette.colours[3]);
    const auto* words = static_cast<const std::uint32_t*>(raster::screen->pixels);
    EXPECT_EQ(words[0], ink);
    // Rows are 804 words apart, not 800, because of the guard columns: the last pixel is word 599
    // * 804 + 799 = 482395.
    EXPECT_EQ(words[599 * PITCH_WORDS + 799], palette.colours[3]);
    EXPECT_EQ(raster::get_pixel(0, 0), ink);
    EXPECT_EQ(raster::get_pixel(799, 599), palette.colours[3]);
    EXPECT_EQ(drawn(), (PixelSet{{0, 0}, {799, 599}}));
}

TEST_F(Pixels, ClearingPaintsTheWholeRealScreenWhite) {
    // The real Screen, not the padded stand-in: SDL's fill must reach every pixel.
    raster::Screen* padded = raster::screen;
    // put_pixel and drawn() follow raster::screen, so swapping the pointer moves the whole check
    // to the video surface.
    raster::screen = SDL_GetVideoSurface();
    ASSERT_NE(raster::screen, nullptr);
    raster::put_pixel(5, 5, palette.colours[1]);
    raster::put_pixel(799, 599, palette.colours[2]);
    raster::clear_page();
    const PixelSet left = drawn();
    // The scan has to come before this line; after it drawn() would read the padded surface
    // instead.
    raster::screen = padded;
    EXPECT_TRUE(left.empty()) << describe(left);
}

// The clear whitens only what the kit marked drawn: whatever a primitive
// draws, and wherever, must lie inside what it marked, or the next page
// shows it.
TEST_F(Pixels, ClearingAfterAnyDrawingLeavesNothing) {
    // The lambdas below capture nothing, which lets them convert to a plain function pointer.
    struct Case {
        const char* what;
        void (*draw)();
    };
    const Case cases[] = {
        {"pixels at the corners", [] {
             raster::put_pixel(0, 0, palette.colours[1]);
             raster::put_pixel(799, 599, palette.colours[2]);
         }},
        {"lines with both ends on the screen, in every direction", [] {
             raster::draw_line(3, 590, 790, 7, palette.colours[0]);
             raster::draw_line(790, 590, 3, 9, palette.colours[0]);
             raster::draw_line(400, 0, 401, 599, palette.colours[0]);
         }},
        {"lines with ends off the screen", [] {
             raster::draw_line(-50, -80, 900, 700, palette.colours[0]);
             raster::draw_line(850, 20, -30, 580, palette.colours[0]);
         }},
        {"discs on and over the edges", [] {
             raster::draw_disc(0, 0, 9, palette.colours[0]);
             raster::draw_disc(799, 300, 4, palette.colours[0]);
             // The centre lies four rows below the last one, 599, so only the top of the disc,
             // from row 603 - 6 = 597 on, can show.
             raster::draw_disc(400, 603, 6, palette.colours[0]);
         }},
        {"texts, some cut by the edges", [] {
             raster::draw_text(10, 20, "%s", "(2 3 4)");
             raster::draw_text(780, 585, "%s", "12345");
             raster::draw_text(-7, -9, "%s", "x");
         }},
        {"a fill that reaches the whole screen", [] { raster::flood_fill(400, 300, palette.colours[4], palette.colours[0]); }},
        {"a fill inside a box", [] {
             raster::draw_line(100, 100, 300, 100, palette.colours[0]);
             raster::draw_line(300, 100, 300, 250, palette.colours[0]);
             raster::draw_line(300, 250, 100, 250, palette.colours[0]);
             raster::draw_line(100, 250, 100, 100, palette.colours[0]);
             raster::flood_fill(200, 170, palette.colours[3], palette.colours[0]);
         }},
    };
    for (const Case& c : cases) {
        c.draw();
        // Without this check a case that drew nothing would pass the one below for no reason.
        EXPECT_FALSE(drawn().empty()) << c.what << " drew nothing";
        raster::clear_page();
        const PixelSet left = drawn();
        EXPECT_TRUE(left.empty()) << c.what << " left" << describe(left);
    }
}

TEST_F(Pixels, PaletteHoldsEightDifferentColours) {
    struct Expected { std::uint32_t value; Uint8 r, g, b; };
    const Expected colours[] = {
        {palette.background, 255, 255, 255}, {palette.colours[0], 0, 0, 0},
        {palette.colours[1], 250, 0, 0},     {palette.colours[2], 0, 250, 0},
        {palette.colours[3], 0, 0, 250},     {palette.colours[4], 250, 250, 0},
        {palette.colours[5], 250, 0, 250},   {palette.colours[6], 0, 250, 250},
    };
    for (std::size_t i = 0; i < 8; ++i) {
        Uint8 r, g, b;
        // Decoding uses the current surface's format, whose masks the fixture copied from the real
        // Screen.
        SDL_GetRGB(colours[i].value, raster::screen->format, &r, &g, &b);
        EXPECT_EQ(r, colours[i].r) << "colour " << i;
        EXPECT_EQ(g, colours[i].g) << "colour " << i;
        EXPECT_EQ(b, colours[i].b) << "colour " << i;
        // Starting at i + 1 compares each pair once, 28 in all. Raw values must differ because
        // pixels_of() tells colours apart by them alone.
        for (std::size_t j = i + 1; j < 8; ++j) EXPECT_NE(colours[i].value, colours[j].value) << i << " and " << j;
    }
}

}  // namespace
