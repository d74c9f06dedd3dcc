#include "png_file.h"

#include "display.h"
#include "pixels.h"
#include "whole_file.h"

#include <png.h>

#include <cerrno>
#include <cstddef>
#include <memory>
#include <cstdint>
#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace {

// The pages hold a handful of colours (white, the ink and six fills), so a
// page is written as 4-bit palette indices, unfiltered: that decodes to the
// same pixels as 8-bit RGB in well under half the bytes, and deflates fast.
// A page with more colours than a palette of that depth holds goes out as
// 8-bit RGB.
constexpr int MOST_COLOURS = 16;
constexpr int COMPRESSION_LEVEL = 6;

}  // namespace

// The copy of the Screen, the page as rows of packed indices into `colours`
// (or, when it has more colours than fit, as rows of RGB bytes), and the PNG
// made of them; for a Screen of the size it was made for.
struct PngPageImage {
    int width, height;
    // A row of the copy holds an even number of pixels, two to an index
    // byte: an odd width's row ends with its last pixel again.
    int stride;
    std::size_t index_row_bytes, rgb_row_bytes, encoded_capacity;
    SDL_PixelFormat format;
    std::unique_ptr<std::uint32_t[]> pixels;
    png_color colours[MOST_COLOURS];
    std::uint32_t colour_pixels[MOST_COLOURS];  // the Screen's value of each colour
    int colour_count;
    std::unique_ptr<png_byte[]> indices;
    std::unique_ptr<png_byte[]> rgb;
    std::unique_ptr<png_bytep[]> rows;
    std::unique_ptr<png_byte[]> encoded;
    std::size_t encoded_size;
    bool encoded_whole;
    char message[128];  // why the encoding failed, libpng's words or ours

    // Left uninitialised: the RGB rows, a third of it, are touched only by
    // a page of many colours.
    PngPageImage(int w, int h)
        : width(w), height(h), stride(w + (w & 1)),
          index_row_bytes(static_cast<std::size_t>(stride) / 2),
          rgb_row_bytes(static_cast<std::size_t>(w) * 3),
          // Deflate at its worst stores the data in blocks of 5 bytes'
          // overhead per 64 KB, and libpng cuts it into IDAT chunks of 12
          // bytes' overhead per 8 KB; a 64th more than the rows of RGB, and
          // 4 KB for the other chunks, holds every page this encoder makes.
          encoded_capacity(static_cast<std::size_t>(h) * (1 + rgb_row_bytes) * 65 / 64 + 4096),
          format(),
          pixels(new std::uint32_t[static_cast<std::size_t>(stride) * static_cast<std::size_t>(h)]),
          colours(), colour_pixels(), colour_count(0),
          indices(new png_byte[index_row_bytes * static_cast<std::size_t>(h)]),
          rgb(new png_byte[rgb_row_bytes * static_cast<std::size_t>(h)]),
          rows(new png_bytep[static_cast<std::size_t>(h)]),
          encoded(new png_byte[encoded_capacity]),
          encoded_size(0), encoded_whole(false), message() {}

    std::uint32_t* pixel_row(int y) { return pixels.get() + static_cast<std::ptrdiff_t>(y) * stride; }
};

namespace {

// One component of a Screen pixel by its mask: the Screen has 32 bits per
// pixel and so 8 bits per component (loss 0); a narrower one is widened the
// way SDL widens it, by repeating its top bits.
png_byte component(std::uint32_t pixel, std::uint32_t mask, int shift, int loss) {
    const std::uint32_t value = ((pixel & mask) >> shift) << loss;
    return static_cast<png_byte>(loss == 0 ? value : value | (value >> (8 - loss)));
}

png_color rgb_of(std::uint32_t pixel, const SDL_PixelFormat* f) {
    return png_color{component(pixel, f->Rmask, f->Rshift, f->Rloss), component(pixel, f->Gmask, f->Gshift, f->Gloss),
                     component(pixel, f->Bmask, f->Bshift, f->Bloss)};
}

// The palette index of `pixel`, added on first sight; -1 when the palette is full.
int index_of(PngPageImage& page, std::uint32_t pixel) {
    for (int i = 0; i < page.colour_count; ++i)
        if (page.colour_pixels[i] == pixel) return i;
    if (page.colour_count == MOST_COLOURS) return -1;
    page.colour_pixels[page.colour_count] = pixel;
    page.colours[page.colour_count] = rgb_of(pixel, &page.format);
    return page.colour_count++;
}

// Runs of one colour make up most of a row, so eight pixels, and then a pair,
// are first compared with the pixel before them.
bool index_rows(PngPageImage& page) {
    page.colour_count = 0;
    std::uint32_t last = page.pixels[0];
    unsigned last_index = static_cast<unsigned>(index_of(page, last));
    png_byte last_pair = static_cast<png_byte>(last_index << 4 | last_index);
    for (int y = 0; y < page.height; ++y) {
        const std::uint32_t* in = page.pixel_row(y);
        png_byte* out = page.indices.get() + page.index_row_bytes * static_cast<std::size_t>(y);
        for (int x = 0; x < page.stride; x += 2) {
            if (x % 8 == 0 && x + 8 <= page.stride) {
                std::uint32_t differ = 0;
                for (int k = 0; k < 8; ++k) differ |= in[x + k] ^ last;
                if (differ == 0) {
                    std::memset(out + x / 2, last_pair, 4);
                    x += 6;
                    continue;
                }
            }
            if (in[x] == last && in[x + 1] == last) {
                out[x / 2] = last_pair;
                continue;
            }
            unsigned pair = 0;
            for (int k = 0; k < 2; ++k) {
                if (in[x + k] != last) {
                    const int index = index_of(page, in[x + k]);
                    if (index < 0) return false;
                    last = in[x + k];
                    last_index = static_cast<unsigned>(index);
                }
                pair = pair << 4 | last_index;
            }
            out[x / 2] = static_cast<png_byte>(pair);
            last_pair = static_cast<png_byte>(last_index << 4 | last_index);
        }
        page.rows[y] = out;
    }
    return true;
}

void rgb_rows(PngPageImage& page) {
    for (int y = 0; y < page.height; ++y) {
        const std::uint32_t* in = page.pixel_row(y);
        png_byte* out = page.rgb.get() + page.rgb_row_bytes * static_cast<std::size_t>(y);
        for (int x = 0; x < page.width; ++x) {
            const png_color c = rgb_of(in[x], &page.format);
            out[3 * x] = c.red;
            out[3 * x + 1] = c.green;
            out[3 * x + 2] = c.blue;
        }
        page.rows[y] = out;
    }
}

// libpng's own messages go into our report, not to stderr beside it.
void keep_png_error(png_structp png, png_const_charp message) {
    auto& page = *static_cast<PngPageImage*>(png_get_error_ptr(png));
    std::snprintf(page.message, sizeof page.message, "%s", message);
    png_longjmp(png, 1);
}

void drop_png_warning(png_structp, png_const_charp) {}

void append_encoded(png_structp png, png_bytep data, png_size_t length) {
    auto& page = *static_cast<PngPageImage*>(png_get_io_ptr(png));
    if (length > page.encoded_capacity - page.encoded_size) png_error(png, "the picture outgrew its buffer");
    std::memcpy(page.encoded.get() + page.encoded_size, data, length);
    page.encoded_size += length;
}

// Without a flush function of its own, libpng would fflush the I/O pointer.
void keep_encoded(png_structp) {}

// libpng reports errors by longjmp; nothing with a destructor may live in
// this function's frame.
bool encode(PngPageImage& page) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &page, keep_png_error, drop_png_warning);
    if (png == nullptr) {
        std::snprintf(page.message, sizeof page.message, "cannot start the PNG encoder");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
        return false;
    }
    png_set_write_fn(png, &page, append_encoded, keep_encoded);
    if (index_rows(page)) {
        png_set_IHDR(png, info, static_cast<png_uint_32>(page.width), static_cast<png_uint_32>(page.height), 4,
                     PNG_COLOR_TYPE_PALETTE,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_PLTE(png, info, page.colours, page.colour_count);
        // Every index was made from this palette; checking each again costs
        // more than the rest of libpng's work.
        png_set_check_for_invalid_index(png, 0);
    } else {
        rgb_rows(page);
        png_set_IHDR(png, info, static_cast<png_uint_32>(page.width), static_cast<png_uint_32>(page.height), 8,
                     PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    }
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, COMPRESSION_LEVEL);
    png_write_info(png, info);
    png_write_image(png, page.rows.get());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

PngPage::PngPage() : image_(new PngPageImage(raster::screen->w, raster::screen->h)) {}

PngPage::~PngPage() = default;

void PngPage::prepare() {
    PngPageImage& page = *image_;
    std::memset(page.pixels.get(), 0, sizeof(std::uint32_t) * static_cast<std::size_t>(page.stride) * static_cast<std::size_t>(page.height));
    std::memset(page.indices.get(), 0, page.index_row_bytes * static_cast<std::size_t>(page.height));
}

void PngPage::copy_screen() {
    PngPageImage& page = *image_;
    page.format = *raster::screen->format;
    raster::ScreenLock lock;
    const std::size_t row_bytes = sizeof(std::uint32_t) * static_cast<std::size_t>(page.width);
    for (int y = 0; y < page.height; ++y) {
        std::uint32_t* row = page.pixel_row(y);
        std::memcpy(row, raster::pixel_address(0, y), row_bytes);
        if (page.stride > page.width) row[page.width] = row[page.width - 1];
    }
}

void PngPage::encode() {
    PngPageImage& page = *image_;
    page.encoded_size = 0;
    std::snprintf(page.message, sizeof page.message, "PNG encoding failed");
    page.encoded_whole = ::encode(page);
}

bool PngPage::write_file(const char* path, char* error, std::size_t error_size) const {
    const PngPageImage& page = *image_;
    PendingFile pending;
    if (!begin_whole_file(path, pending, error, error_size)) return false;
    bool written = page.encoded_whole;
    if (!written) {
        std::snprintf(error, error_size, "%s", page.message);
    } else {
        errno = 0;
        if (std::fwrite(page.encoded.get(), 1, page.encoded_size, pending.file) != page.encoded_size) {
            std::snprintf(error, error_size, "%s", errno != 0 ? std::strerror(errno) : "Write Error");
            written = false;
        }
    }
    return finish_whole_file(path, pending, written, error, error_size);
}

bool write_screen_png(const char* path, char* error, std::size_t error_size) {
    PngPage page;
    page.copy_screen();
    page.encode();
    return page.write_file(path, error, error_size);
}
