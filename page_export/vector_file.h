// The recorded page (vector_page.h) written as one file of a vector format,
// through the same temporary-then-rename path as the PNG pictures.
#ifndef PAGE_EXPORT_VECTOR_FILE_H
#define PAGE_EXPORT_VECTOR_FILE_H

#include "page_formats.h"
#include "vector_page.h"

#include <cstddef>

// Writes the recorded `page`. On failure returns false with the reason in
// `error`; a page that did not fit the recording is refused rather than
// written short.
bool write_vector_page(const char* path, const vector_page::Page& page, PageFormat format, const char* title,
                       double width_cm, char* error, std::size_t error_size);

#endif
