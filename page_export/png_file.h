#ifndef PAGE_EXPORT_PNG_FILE_H
#define PAGE_EXPORT_PNG_FILE_H

#include <cstddef>

// Writes the whole Screen as a PNG at `path`: 4-bit palette indices, or
// 8-bit RGB for a page of more than 16 colours. The image is first
// written to a temporary file beside it and renamed into place only when
// complete, so a failure leaves no partial file. On failure returns false
// with the reason in `error`.
bool write_screen_png(const char* path, char* error, std::size_t error_size);

#endif
