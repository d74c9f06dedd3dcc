// Output of the long listings, which can run to gigabytes: formatted by hand
// into a large buffer and handed to standard output in big writes, since
// printf per field costs several times what the bytes themselves cost.
// A failed write is handed at once to the writer's `failed`, so that a
// listing into a full disk or a closed pipe stops at its first lost buffer;
// without one it stays in the stream's error flag (finish_standard_output).
#ifndef PROGRAM_SUPPORT_TEXT_WRITER_H
#define PROGRAM_SUPPORT_TEXT_WRITER_H

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>

constexpr std::size_t TEXT_WRITER_CAPACITY = 1 << 16;
// The longest single piece put in at once (a bracketing, a number).
constexpr std::size_t TEXT_WRITER_PIECE = 256;

struct TextWriter {
    std::FILE* out;
    std::size_t used;
    // Called with errno as the failed write left it; may end the program.
    void (*failed)(int reason);
    char buffer[TEXT_WRITER_CAPACITY];
};

// Hands what is buffered to the stream (fwrite; the stream's flush is the
// caller's). Checked once a buffer, not once a line: no cost to speak of.
inline void drain(TextWriter& w) {
    if (w.used > 0) {
        errno = 0;
        if (std::fwrite(w.buffer, 1, w.used, w.out) != w.used && w.failed != nullptr) w.failed(errno);
    }
    w.used = 0;
}

inline void make_room(TextWriter& w) {
    if (w.used > TEXT_WRITER_CAPACITY - TEXT_WRITER_PIECE) drain(w);
}

inline void put_char(TextWriter& w, char c) {
    make_room(w);
    w.buffer[w.used++] = c;
}

// `length` at most TEXT_WRITER_PIECE.
inline void put_text(TextWriter& w, const char* text, std::size_t length) {
    make_room(w);
    std::memcpy(w.buffer + w.used, text, length);
    w.used += length;
}

inline void put_text(TextWriter& w, const char* text) { put_text(w, text, std::strlen(text)); }

// Decimal, with a minus sign when negative; padded with blanks on the left to
// `width` characters, as printf's "%*d" does.
inline void put_int(TextWriter& w, long long value, int width = 0) {
    char digits[24];
    int n = 0;
    unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    do {
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) digits[n++] = '-';
    make_room(w);
    for (int pad = n; pad < width; ++pad) w.buffer[w.used++] = ' ';
    while (n > 0) w.buffer[w.used++] = digits[--n];
}

#endif
