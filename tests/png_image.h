// Pictures as the tests see them: 8-bit RGB pixels, read from and written
// to PNG files with libpng.
#ifndef TESTS_PNG_IMAGE_H
#define TESTS_PNG_IMAGE_H

#include <cstddef>
#include <string>
#include <vector>

namespace testing_support {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Rgb& o) const { return !(*this == o); }
};

constexpr Rgb WHITE{255, 255, 255}, BLACK{0, 0, 0};
constexpr Rgb FILLS[7] = {{0, 0, 0}, {250, 0, 0}, {0, 250, 0}, {0, 0, 250}, {250, 250, 0}, {250, 0, 250}, {0, 250, 250}};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;
    Rgb at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
    bool operator==(const Image& o) const;
};

std::string describe(Rgb colour);
// "" when the two are equal; else their sizes, or the first pixel (in
// reading order) where they differ, each side under its name.
std::string first_difference(const Image& actual, const char* actual_name, const Image& expected,
                             const char* expected_name);
bool write_png(const Image& image, const std::string& path);
bool read_png(const std::string& path, Image& image);

}  // namespace testing_support

#endif
