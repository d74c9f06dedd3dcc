// Headless fixture for the raster kit: a real SDL surface from the dummy
// video driver (asked for explicitly, as a user would), and a padded stand-in
// Screen whose guard words show any access outside 800 x 600.
#ifndef TESTS_RASTER_FIXTURE_H
#define TESTS_RASTER_FIXTURE_H

#include "display.h"
#include "drawn_area.h"
#include "pixels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace raster_testing {

using Pixel = std::pair<int, int>;
using PixelSet = std::set<Pixel>;

// Opens the display once for the whole test program.
class DummyDisplay : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;
};

// Every test starts on a cleared page of a Screen with guard rows above and
// below and guard columns on the right of every row: 800 x 600, or the size
// use_page gives.
class RasterTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A fresh, cleared stand-in Screen of width x height.
    void use_page(int width, int height);

    // Pixels whose value differs from the background.
    static PixelSet drawn();
    static PixelSet pixels_of(std::uint32_t colour);
    // Fails naming the first guard word that changed.
    void expect_guards_untouched() const;

    static constexpr int GUARD_COLUMNS = 4;
    static constexpr int PITCH_WORDS = raster::SCREEN_WIDTH + GUARD_COLUMNS;
    static constexpr std::uint32_t GUARD = 0xA5A5A5A5u;

private:
    void free_page();
    int pitch_words_ = PITCH_WORDS;
    std::vector<std::uint32_t> memory_;
    raster::Screen* padded_ = nullptr;
    raster::Screen* real_ = nullptr;
};

std::string describe(const PixelSet& pixels);

}  // namespace raster_testing

#endif
