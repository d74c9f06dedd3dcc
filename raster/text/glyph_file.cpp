/*
 * Writes the prebuilt glyphs of one size to a file and reads them back from memory. The layout is
 * a fixed head, 256 glyph records, the counted kerning triples and the counted ink, with numbers
 * stored lowest byte first; writer and reader must change together. The reader checks each part's
 * length before using it and copies neither kerning nor ink, so the caller's bytes must outlive
 * the result.
 */
#include "glyph_file.h"

#include <cstring>
#include <initializer_list>

namespace prebuilt_glyphs {

namespace {

constexpr char MAGIC[8] = {'B', 'T', 'G', 'L', 'Y', 'P', 'H', '1'};
constexpr int CODES = 256;
// Eight one-byte fields and a four-byte offset into the ink.
constexpr std::size_t GLYPH_BYTES = 12;
constexpr std::size_t HEAD_BYTES = sizeof MAGIC + 3 * 2 + 2 * 8;

// Lowest byte first whatever the machine's own order: 300 in two bytes is 44, then 1. Bits beyond
// `bytes` are dropped.
void put(std::FILE* out, unsigned long long value, int bytes) {
    for (int k = 0; k < bytes; ++k) std::fputc(static_cast<int>((value >> (8 * k)) & 0xff), out);
}

// The bytes still to read, taken from the front.
struct Reader {
    const unsigned char* at;
    std::size_t left;

    // When too few bytes are left, neither the position nor `value` changes.
    bool take(int bytes, unsigned long long& value) {
        if (left < static_cast<std::size_t>(bytes)) return false;
        value = 0;
        for (int k = 0; k < bytes; ++k) value |= static_cast<unsigned long long>(at[k]) << (8 * k);
        at += bytes;
        left -= static_cast<std::size_t>(bytes);
        return true;
    }
};

bool fail(char* why, std::size_t why_size, const char* text) {
    std::snprintf(why, why_size, "%s", text);
    return false;
}

}  // namespace

bool write_glyph_file(const SizedGlyphs& g, std::FILE* out) {
    std::fwrite(MAGIC, 1, sizeof MAGIC, out);
    put(out, static_cast<unsigned>(g.face->point_size), 2);
    put(out, static_cast<unsigned>(g.face->ascent), 2);
    put(out, static_cast<unsigned>(g.face->height), 2);
    put(out, g.face->font_bytes, 8);
    put(out, g.face->font_hash, 8);
    unsigned long long ink_bytes = 0;
    for (int code = 0; code < CODES; ++code) {
        const Glyph& glyph = g.glyphs[code];
        for (int v : {int(glyph.known), int(glyph.min_x), int(glyph.max_x), int(glyph.min_y), int(glyph.max_y),
                      int(glyph.advance), int(glyph.rows), int(glyph.columns)}) {
            // Negative measures go out as their two's complement byte, -3 as 253, and the reader's
            // signed char cast restores them.
            put(out, static_cast<unsigned char>(v), 1);
        }
        put(out, glyph.ink, 4);
        // The ink's length is taken from the glyph that ends furthest. Rows are padded to whole
        // bytes: offset 100 with 9 rows of 10 columns ends at 100 + 9 * 2 = 118.
        const unsigned long long end = glyph.ink + static_cast<unsigned long long>(glyph.rows) * ((glyph.columns + 7) / 8);
        if (end > ink_bytes) ink_bytes = end;
    }
    put(out, static_cast<unsigned>(g.kerning_count), 4);
    for (int k = 0; k < g.kerning_count; ++k) {
        put(out, g.kerning[k].left, 1);
        put(out, g.kerning[k].right, 1);
        put(out, static_cast<unsigned char>(g.kerning[k].delta), 1);
    }
    put(out, ink_bytes, 4);
    std::fwrite(g.ink, 1, static_cast<std::size_t>(ink_bytes), out);
    // The stream's error flag stays set once a write fails, so this one test covers the writes
    // above.
    return std::ferror(out) == 0;
}

bool read_glyph_file(const unsigned char* bytes, std::size_t length, FileGlyphs& out, char* why, std::size_t why_size) {
    // The length is tested first so that memcmp stays within the bytes. It also covers the five
    // takes below, which need 22 bytes after the magic, so their results are not tested.
    if (length < HEAD_BYTES || std::memcmp(bytes, MAGIC, sizeof MAGIC) != 0)
        return fail(why, why_size, "not a glyph file of this program's");
    Reader r{bytes + sizeof MAGIC, length - sizeof MAGIC};
    unsigned long long size = 0, ascent = 0, height = 0;
    r.take(2, size);
    r.take(2, ascent);
    r.take(2, height);
    // From here on `out` is being filled, so after a false return it may hold a mixture and must
    // not be used.
    r.take(8, out.face.font_bytes);
    r.take(8, out.face.font_hash);
    out.face.point_size = static_cast<int>(size);
    out.face.ascent = static_cast<int>(ascent);
    out.face.height = static_cast<int>(height);
    // One test for all 256 records, 3072 bytes, lets the loop read them without further checks.
    if (r.left < CODES * GLYPH_BYTES) return fail(why, why_size, "the glyph file is cut short in its glyphs");
    for (Glyph& glyph : out.glyphs) {
        const unsigned char* g = r.at;
        glyph.known = g[0] != 0;
        glyph.min_x = static_cast<signed char>(g[1]);
        glyph.max_x = static_cast<signed char>(g[2]);
        glyph.min_y = static_cast<signed char>(g[3]);
        glyph.max_y = static_cast<signed char>(g[4]);
        glyph.advance = static_cast<signed char>(g[5]);
        glyph.rows = g[6];
        glyph.columns = g[7];
        glyph.ink = static_cast<unsigned>(g[8]) | static_cast<unsigned>(g[9]) << 8 | static_cast<unsigned>(g[10]) << 16 |
                    static_cast<unsigned>(g[11]) << 24;
        r.at += GLYPH_BYTES;
        r.left -= GLYPH_BYTES;
    }
    unsigned long long kerning = 0, ink = 0;
    if (!r.take(4, kerning) || r.left < kerning * 3) return fail(why, why_size, "the glyph file is cut short in its kerning");
    out.sized.kerning = reinterpret_cast<const Kerning*>(r.at);
    static_assert(sizeof(Kerning) == 3, "the kerning's triples are read in place");
    r.at += kerning * 3;
    r.left -= static_cast<std::size_t>(kerning * 3);
    // The ink must be exactly the rest of the file, so trailing bytes are refused as well as
    // missing ones.
    if (!r.take(4, ink) || r.left != ink) return fail(why, why_size, "the glyph file's ink is not as long as it says");
    for (const Glyph& glyph : out.glyphs) {
        // Summed in 64 bits, because an offset near the 32-bit limit would otherwise wrap round to
        // a small end and pass.
        if (glyph.ink + static_cast<unsigned long long>(glyph.rows) * ((glyph.columns + 7) / 8) > ink)
            return fail(why, why_size, "a glyph's ink lies beyond the file's");
    }
    // Points into `out` itself, so a copy of `out` would still refer to the original's face.
    out.sized.face = &out.face;
    out.sized.glyphs = out.glyphs;
    out.sized.ink = r.at;
    out.sized.kerning_count = static_cast<int>(kerning);
    return true;
}

}  // namespace prebuilt_glyphs
