/*
 * Swaps the kit's screen for a padded surface in the fixture's own memory while a test runs.
 * DummyDisplay opens the real display once around the whole run; RasterTest remembers that screen,
 * points raster::screen at its own page and hands the real one back. Tests draw through the kit
 * and read the result as sets of pixels. The guard words are checked whenever a page is given up.
 */
#include "raster_fixture.h"

#include <cstdlib>
#include <sstream>

namespace raster_testing {

void DummyDisplay::SetUp() {
    // SDL picks its driver when video starts, so this must come before open_display; the 1
    // replaces a value already set.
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
    use_page(raster::SCREEN_WIDTH, raster::SCREEN_HEIGHT);
}

void RasterTest::use_page(int width, int height) {
    // The old page goes first: its guard check still needs the old pitch_words_ and memory_, and
    // its surface points into memory_.
    free_page();
    pitch_words_ = width + GUARD_COLUMNS;
    const int rows = height + 2;
    memory_.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(pitch_words_), GUARD);
    // SDL borrows this memory without copying it. The pixels begin one row in, leaving a guard row
    // above; width 800 gives a pitch of 804 words, 3216 bytes.
    padded_ = SDL_CreateRGBSurfaceFrom(memory_.data() + pitch_words_, width, height, 32, pitch_words_ * 4,
                                       real_->format->Rmask, real_->format->Gmask, real_->format->Bmask,
                                       real_->format->Amask);
    ASSERT_NE(padded_, nullptr) << SDL_GetError();
    raster::screen = padded_;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) raster::put_pixel(x, y, raster::palette.background);
}

void RasterTest::free_page() {
    if (padded_ == nullptr) return;
    expect_guards_untouched();
    raster::screen = real_;
    // What the kit marked drawn was drawn on the stand-in, not on this one.
    raster::mark_screen_drawn();
    SDL_FreeSurface(padded_);
    padded_ = nullptr;
}

void RasterTest::TearDown() { free_page(); }

PixelSet RasterTest::drawn() {
    PixelSet set;
    for (int y = 0; y < raster::screen->h; ++y)
        for (int x = 0; x < raster::screen->w; ++x)
            if (raster::get_pixel(x, y) != raster::palette.background) set.insert({x, y});
    return set;
}

PixelSet RasterTest::pixels_of(std::uint32_t colour) {
    PixelSet set;
    for (int y = 0; y < raster::screen->h; ++y)
        for (int x = 0; x < raster::screen->w; ++x)
            if (raster::get_pixel(x, y) == colour) set.insert({x, y});
    return set;
}

void RasterTest::expect_guards_untouched() const {
    const std::size_t pitch = static_cast<std::size_t>(pitch_words_);
    const int width = pitch_words_ - GUARD_COLUMNS;
    const int height = static_cast<int>(memory_.size() / pitch) - 2;
    for (std::size_t i = 0; i < memory_.size(); ++i) {
        // The top guard row is -1. With a pitch of 804, word 804 is pixel (0, 0) and word 1604 is
        // row 0, column 800, the first guard on the right.
        const int row = static_cast<int>(i / pitch) - 1;
        const int column = static_cast<int>(i % pitch);
        const bool guard = row < 0 || row >= height || column >= width;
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
        // Forty pixels are listed; a forty-first brings the dots instead.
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
