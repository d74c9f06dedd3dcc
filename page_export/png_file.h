#ifndef PAGE_EXPORT_PNG_FILE_H
#define PAGE_EXPORT_PNG_FILE_H

#include <cstddef>
#include <memory>

struct PngPageImage;

// A page on its way from the Screen to a PNG file, in three steps that may
// run on different threads: the copy of the Screen, which only the drawing
// thread may take; the encoding, in memory, which touches nothing but this
// object and so may run on any thread, one at a time per object; and the
// file, written whole (whole_file.h) by the thread that keeps the partial
// file noted for the signal handlers. The page goes out as 4-bit palette
// indices, or 8-bit RGB for a page of more than 16 colours. Some 5 MB:
// made once per thread that encodes, not per page.
class PngPage {
public:
    PngPage();
    ~PngPage();
    PngPage(const PngPage&) = delete;
    PngPage& operator=(const PngPage&) = delete;

    // Touches the memory that copy_screen and encode write, so that the
    // thread that calls this, not they, takes its first-use page faults
    // (about a millisecond and a half a page, as long as the copy itself ten times).
    void prepare();
    // The Screen's pixels and format as they stand now.
    void copy_screen();
    // Encodes the copy; on failure the reason is kept for write_file.
    void encode();
    // Writes the encoded page to `path` through a temporary beside it, so a
    // failure leaves no partial file. On failure, of the file or of the
    // encoding, returns false with the reason in `error`.
    bool write_file(const char* path, char* error, std::size_t error_size) const;

private:
    std::unique_ptr<PngPageImage> image_;
};

// The three steps at once, for the Screen as it stands.
bool write_screen_png(const char* path, char* error, std::size_t error_size);

#endif
