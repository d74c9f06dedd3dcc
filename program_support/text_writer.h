// Output of the long listings, which can run to gigabytes: formatted by hand
// into a large buffer and handed to standard output in big writes, since
// printf per field costs several times what the bytes themselves cost.
// Errors surface through stdout's own error flag (finish_standard_output).
#ifndef PROGRAM_SUPPORT_TEXT_WRITER_H
#define PROGRAM_SUPPORT_TEXT_WRITER_H

#include <cstddef>
#include <cstdio>
#include <cstring>

constexpr std::size_t TEXT_WRITER_CAPACITY = 1 << 16;
// The longest single piece put in at once (a bracketing, a number).
constexpr std::size_t TEXT_WRITER_PIECE = 256;

struct TextWriter {
    std::FILE* out;
    std::size_t used;
    char buffer[TEXT_WRITER_CAPACITY];
};

// Hands what is buffered to the stream (fwrite; the stream's flush is the
// caller's).
inline void drain(TextWriter& w) {
    if (w.used > 0) std::fwrite(w.buffer, 1, w.used, w.out);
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
