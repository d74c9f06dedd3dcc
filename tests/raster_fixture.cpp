/*
 * Puts the raster kit on a guarded buffer for the length of each test and then checks that the
 * guard words still hold their value. main registers the environment, so the display is open
 * before the first SetUp saves raster::screen and points it at the padded surface. Until TearDown
 * puts the saved pointer back, the kit's drawing and the scans in drawn() and pixels_of() go
 * through that one global.
 */
#include "raster_fixture.h"

#include <cstdlib>
#include <sstream>

namespace raster_testing {

void DummyDisplay::SetUp() {
    // SDL picks its video driver when video starts, so this has to come before open_display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(raster::open_display(), raster::DisplayStatus::ready) << SDL_GetError();
    ASSERT_NE(raster::font, nullptr) << "times.ttf must lie in the working directory: " << raster::font_open_error();
}

void DummyDisplay::TearDown() {
    raster::close_display();
    SDL_Quit();
}

void RasterTest::SetUp() {
    real_ = raster::screen;
    ASSERT_NE(real_, nullptr);
    constexpr int ROWS = raster::SCREEN_HEIGHT + 2;
    memory_.assign(static_cast<std::size_t>(ROWS) * PITCH_WORDS, GUARD);
    // SDL only borrows these pixels, so memory_ must not be resized before the surface is freed.
    // Taking the masks from the real Screen keeps the palette's values meaning the same colours
    // here.
    padded_ = SDL_CreateRGBSurfaceFrom(memory_.data() + PITCH_WORDS, raster::SCREEN_WIDTH, raster::SCREEN_HEIGHT, 32,
                                       PITCH_WORDS * 4, real_->format->Rmask, real_->format->Gmask,
                                       real_->format->Bmask, real_->format->Amask);
    ASSERT_NE(padded_, nullptr) << SDL_GetError();
    raster::screen = padded_;
    for (int y = 0; y < raster::SCREEN_HEIGHT; ++y)
        for (int x = 0; x < raster::SCREEN_WIDTH; ++x) raster::put_pixel(x, y, raster::palette.background);
}

void RasterTest::TearDown() {
    expect_guards_untouched();
    raster::screen = real_;
    // What the kit marked drawn was drawn on the stand-in, not on this one.
    raster::mark_screen_drawn();
    SDL_FreeSurface(padded_);
}

PixelSet RasterTest::drawn() {
    PixelSet set;
    for (int y = 0; y < raster::SCREEN_HEIGHT; ++y)
        for (int x = 0; x < raster::SCREEN_WIDTH; ++x)
            if (raster::get_pixel(x, y) != raster::palette.background) set.insert({x, y});
    return set;
}

PixelSet RasterTest::pixels_of(std::uint32_t colour) {
    PixelSet set;
    for (int y = 0; y < raster::SCREEN_HEIGHT; ++y)
        for (int x = 0; x < raster::SCREEN_WIDTH; ++x)
            if (raster::get_pixel(x, y) == colour) set.insert({x, y});
    return set;
}

void RasterTest::expect_guards_untouched() const {
    for (std::size_t i = 0; i < memory_.size(); ++i) {
        // The buffer begins one row above the screen, hence the - 1: index 1604 gives row 1604 /
        // 804 - 1 = 0 and column 800, the first guard word on the right.
        const int row = static_cast<int>(i / PITCH_WORDS) - 1;
        const int column = static_cast<int>(i % PITCH_WORDS);
        const bool guard = row < 0 || row >= raster::SCREEN_HEIGHT || column >= raster::SCREEN_WIDTH;
        if (guard && memory_[i] != GUARD) {
            ADD_FAILURE() << "written outside the screen: row " << row << ", column " << column;
            return;
        }
    }
}

std::string describe(const PixelSet& pixels) {
    std::ostringstream text;
    int shown = 0;
    for (const Pixel& p : pixels) {
        // The 41st pixel is replaced by the dots, so a set of exactly 40 is listed whole.
        if (shown++ == 40) {
            text << " ...";
            break;
        }
        text << " (" << p.first << "," << p.second << ")";
    }
    return text.str();
}

}  // namespace raster_testing

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new raster_testing::DummyDisplay);
    return RUN_ALL_TESTS();
}
