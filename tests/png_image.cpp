/*
 * Compares pictures, names where two differ, and stores them as PNG files through libpng.
 * write_png feeds libpng one row at a time, while read_png uses its simplified png_image calls and
 * decodes the whole picture at once. The code relies on an Image holding width * height pixels,
 * row after row. Both file functions return false on failure, without a reason.
 */
#include "png_image.h"

#include <png.h>

#include <cstdio>
#include <cstring>

namespace testing_support {

bool Image::operator==(const Image& o) const {
    if (width != o.width || height != o.height) return false;
    for (std::size_t i = 0; i < pixels.size(); ++i)
        if (pixels[i] != o.pixels[i]) return false;
    return true;
}

std::string describe(Rgb c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

std::string first_difference(const Image& actual, const char* actual_name, const Image& expected,
                             const char* expected_name) {
    const auto size = [](const Image& i) { return std::to_string(i.width) + " x " + std::to_string(i.height); };
    if (actual.width != expected.width || actual.height != expected.height)
        return std::string("sizes differ: ") + actual_name + " " + size(actual) + ", " + expected_name + " " +
               size(expected);
    // The sizes are equal from here on, so one (x, y) is valid in both pictures.
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x)
            if (actual.at(x, y) != expected.at(x, y))
                return "first difference at (" + std::to_string(x) + "," + std::to_string(y) + "): " + actual_name +
                       " " + describe(actual.at(x, y)) + ", " + expected_name + " " + describe(expected.at(x, y));
    return "";
}

bool write_png(const Image& image, const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports a fatal error by jumping back to this setjmp, so a failure in a later png_
    // call also ends in this branch and returns false.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<std::size_t>(image.width) * 3);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const Rgb c = image.at(x, y);
            // Pixel x = 2 fills bytes 6, 7 and 8. The cast keeps the low 8 bits, so channels must
            // lie in 0 to 255.
            row[static_cast<std::size_t>(x) * 3] = static_cast<png_byte>(c.r);
            row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<png_byte>(c.g);
            row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<png_byte>(c.b);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // fclose writes out what is still buffered, so a full disk may show up only here.
    return std::fclose(file) == 0;
}

bool read_png(const std::string& path, Image& image) {
    png_image decoded;
    std::memset(&decoded, 0, sizeof decoded);
    decoded.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&decoded, path.c_str())) return false;
    // Set before PNG_IMAGE_SIZE, which depends on it: at 3 bytes a pixel, 4 x 2 needs 24 bytes.
    decoded.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(decoded));
    if (!png_image_finish_read(&decoded, nullptr, bytes.data(), 0, nullptr)) return false;
    // The caller's image is changed only after decoding succeeded; a failed read leaves it as it
    // was.
    image.width = static_cast<int>(decoded.width);
    image.height = static_cast<int>(decoded.height);
    image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = {bytes[i * 3], bytes[i * 3 + 1], bytes[i * 3 + 2]};
    return true;
}

}  // namespace testing_support
