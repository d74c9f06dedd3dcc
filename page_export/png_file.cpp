#include "png_file.h"

#include "display.h"
#include "pixels.h"
#include "whole_file.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace {

constexpr std::size_t ROW_BYTES = static_cast<std::size_t>(raster::SCREEN_WIDTH) * 3;

// libpng reports errors by longjmp; nothing with a destructor may live in
// this function's frame.
bool encode(FILE* file, char* error, std::size_t error_size) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) {
        std::snprintf(error, error_size, "cannot start the PNG encoder");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    static png_byte row[ROW_BYTES];
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
        std::snprintf(error, error_size, "%s", errno != 0 ? std::strerror(errno) : "PNG encoding failed");
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, raster::SCREEN_WIDTH, raster::SCREEN_HEIGHT, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const SDL_PixelFormat* format = raster::screen->format;
    for (int y = 0; y < raster::SCREEN_HEIGHT; ++y) {
        {
            raster::ScreenLock lock;
            for (int x = 0; x < raster::SCREEN_WIDTH; ++x) {
                Uint8 r, g, b;
                SDL_GetRGB(raster::get_pixel(x, y), const_cast<SDL_PixelFormat*>(format), &r, &g, &b);
                png_byte* out = row + static_cast<std::size_t>(x) * 3;
                out[0] = r;
                out[1] = g;
                out[2] = b;
            }
        }
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool write_screen_png(const char* path, char* error, std::size_t error_size) {
    PendingFile pending;
    if (!begin_whole_file(path, pending, error, error_size)) return false;
    errno = 0;
    const bool encoded = encode(pending.file, error, error_size);
    return finish_whole_file(path, pending, encoded, error, error_size);
}
