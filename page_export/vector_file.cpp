/*
 * Refuses an overflowed page before a file is begun, then has the format's writer fill one static
 * buffer, drained into the pending file. Calls must not overlap, since they share that buffer.
 */
#include "vector_file.h"

#include "text_writer.h"
#include "vector_page.h"
#include "whole_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {
TextWriter writer;
}  // namespace

bool write_vector_page(const char* path, const vector_page::Page& page, PageFormat format, const char* title,
                       double width_cm, char* error, std::size_t error_size) {
    if (page.overflowed) {
        std::snprintf(error, error_size, "the page has more shapes than the export holds");
        return false;
    }
    PendingFile pending;
    if (!begin_whole_file(path, pending, error, error_size)) return false;
    writer.out = pending.file;
    writer.used = 0;
    format_row(format).write(writer, page, title, width_cm);
    // Cleared so that a failure is not explained by an errno left over from an earlier call.
    errno = 0;
    drain(writer);
    const bool written = std::ferror(pending.file) == 0;
    if (!written) std::snprintf(error, error_size, "%s", errno != 0 ? std::strerror(errno) : "write error");
    return finish_whole_file(path, pending, written, error, error_size);
}
