#include "png_file.h"

#include "display.h"
#include "partial_files.h"
#include "pixels.h"

#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::size_t ROW_BYTES = static_cast<std::size_t>(raster::SCREEN_WIDTH) * 3;

// libpng's own messages go into our report, not to stderr beside it.
char png_message[128] = "PNG encoding failed";

void keep_png_error(png_structp png, png_const_charp message) {
    std::snprintf(png_message, sizeof png_message, "%s", message);
    png_longjmp(png, 1);
}

void drop_png_warning(png_structp, png_const_charp) {}

// libpng reports errors by longjmp; nothing with a destructor may live in
// this function's frame.
bool encode(FILE* file, char* error, std::size_t error_size) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, keep_png_error, drop_png_warning);
    if (png == nullptr) {
        std::snprintf(error, error_size, "cannot start the PNG encoder");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    static png_byte row[ROW_BYTES];
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
        std::snprintf(error, error_size, "%s", errno != 0 ? std::strerror(errno) : png_message);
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
    char temporary[4096];
    if (std::snprintf(temporary, sizeof temporary, "%s.partial-XXXXXX", path) >= static_cast<int>(sizeof temporary)) {
        std::snprintf(error, error_size, "path too long");
        return false;
    }
    note_partial_file(temporary);  // before mkstemp: a signal may come the moment the file exists
    const int fd = mkstemp(temporary);
    if (fd < 0) {
        forget_partial_file();
        std::snprintf(error, error_size, "%s", std::strerror(errno));
        return false;
    }
    // mkstemp makes the file private; give it the mode a plain new file gets.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    FILE* file = fdopen(fd, "wb");
    if (file == nullptr) {
        std::snprintf(error, error_size, "%s", std::strerror(errno));
        close(fd);
        unlink(temporary);
        forget_partial_file();
        return false;
    }
    errno = 0;
    bool ok = encode(file, error, error_size);
    if (std::fflush(file) != 0 || fsync(fileno(file)) != 0) {
        if (ok) std::snprintf(error, error_size, "%s", std::strerror(errno));
        ok = false;
    }
    if (std::fclose(file) != 0 && ok) {
        std::snprintf(error, error_size, "%s", std::strerror(errno));
        ok = false;
    }
    if (ok && std::rename(temporary, path) != 0) {
        std::snprintf(error, error_size, "%s", std::strerror(errno));
        ok = false;
    }
    if (!ok) unlink(temporary);
    forget_partial_file();
    return ok;
}
