// A written page decodes to the Screen's pixels: as palette indices when the
// page has few colours, and as RGB when it has more than a palette holds.
#include "raster_fixture.h"

#include "png_file.h"
#include "png_image.h"

#include <unistd.h>

#include <string>

namespace {

using namespace raster_testing;

class PngFile : public RasterTest {
protected:
    void SetUp() override {
        RasterTest::SetUp();
        char name[] = "/tmp/png-file-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        directory_ = name;
    }
    void TearDown() override {
        unlink(path().c_str());
        rmdir(directory_.c_str());
        RasterTest::TearDown();
    }
    std::string path() const { return directory_ + "/page.png"; }

    // Writes the Screen, reads the file back, and names the first pixel that
    // differs from what the Screen holds.
    std::string round_trip() {
        char error[256] = "";
        if (!write_screen_png(path().c_str(), error, sizeof error)) return std::string("not written: ") + error;
        return file_differs_from_screen();
    }

    std::string file_differs_from_screen() const {
        testing_support::Image image;
        if (!testing_support::read_png(path(), image)) return "not a PNG";
        if (image.width != raster::SCREEN_WIDTH || image.height != raster::SCREEN_HEIGHT) return "wrong size";
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                Uint8 r, g, b;
                SDL_GetRGB(raster::get_pixel(x, y), raster::screen->format, &r, &g, &b);
                if (image.at(x, y) != testing_support::Rgb{r, g, b})
                    return "(" + std::to_string(x) + "," + std::to_string(y) + ") reads " + describe(image.at(x, y));
            }
        return "";
    }

    static void draw_stripes(int phase) {
        for (int y = 0; y < raster::SCREEN_HEIGHT; ++y)
            for (int x = 0; x < raster::SCREEN_WIDTH; ++x)
                raster::put_pixel(x, y, raster::palette.colours[(x / 5 + y / 3 + phase) % raster::COLOUR_SLOTS]);
    }

    std::string directory_;
};

TEST_F(PngFile, APageOfTheEightColoursDecodesToItsPixels) {
    // Every colour, in runs of all lengths and at odd columns, up to the last pixel.
    for (int y = 0; y < raster::SCREEN_HEIGHT; ++y)
        for (int x = (y * 7) % 13; x < raster::SCREEN_WIDTH; x += 1 + (x + y) % 5)
            raster::put_pixel(x, y, raster::palette.colours[(x / 3 + y) % raster::COLOUR_SLOTS]);
    raster::put_pixel(raster::SCREEN_WIDTH - 1, raster::SCREEN_HEIGHT - 1, raster::palette.colours[4]);
    EXPECT_EQ(round_trip(), "");
}

TEST_F(PngFile, APageOfMoreColoursThanAPaletteHoldsDecodesToItsPixels) {
    for (int y = 0; y < raster::SCREEN_HEIGHT; ++y)
        for (int x = 0; x < raster::SCREEN_WIDTH; ++x)
            raster::put_pixel(x, y, SDL_MapRGB(raster::screen->format, static_cast<Uint8>(x), static_cast<Uint8>(y),
                                               static_cast<Uint8>(x ^ y)));
    EXPECT_EQ(round_trip(), "");
}

// The page is encoded from the copy taken when it was finished: the next
// page may be drawn meanwhile, and a page encoded twice reads the same.
TEST_F(PngFile, APageIsWrittenAsItWasCopiedNotAsTheScreenIsNow) {
    PngPage page;
    page.prepare();
    draw_stripes(0);
    page.copy_screen();
    draw_stripes(3);
    page.encode();
    page.encode();
    draw_stripes(0);
    char error[256] = "";
    ASSERT_TRUE(page.write_file(path().c_str(), error, sizeof error)) << error;
    EXPECT_EQ(file_differs_from_screen(), "");
}

}  // namespace
