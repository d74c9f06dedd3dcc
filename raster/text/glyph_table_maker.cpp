// glyph_table_maker FONT OUTPUT: writes OUTPUT, a C++ source that defines
// the tables of prebuilt_glyphs.h for FONT at the programs' point sizes,
// every glyph measured and rendered by freetype_text exactly as its solid
// text draws it.
// glyph_table_maker --files FONT DIR: writes the same tables of every other
// size the kit takes (SMALLEST_TEXT to LARGEST_TEXT), one glyph file each
// (glyph_file.h), into DIR.
// Run at build time; the same font gives the same bytes.
#include "display.h"
#include "freetype_text.h"
#include "glyph_file.h"
#include "prebuilt_glyphs.h"

#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// Latin-1 codes; 0 ends a text, so the loops below start at 1 and entry 0 is never filled in.
constexpr int CODES = 256;

// Guards the casts to signed char, -128 to 127 on the usual platforms: an advance of 127 passes
// and 128 is refused, where the bare cast would typically turn it into -128.
bool fits_signed_char(int value) {
    return value >= std::numeric_limits<signed char>::min() && value <= std::numeric_limits<signed char>::max();
}

// One size's data while it is gathered. The boxes keep FreeType's full measurements, which kerning
// needs once all glyphs are loaded; they are not written out.
struct Table {
    prebuilt_glyphs::Glyph glyphs[CODES];
    solid_text::SolidGlyphBox boxes[CODES];
    std::vector<unsigned char> ink;
    std::vector<prebuilt_glyphs::Kerning> kerning;
};

// Fills `table` in two passes, first glyphs and ink, then kerning. It appends to `ink` and
// `kerning`, so both must be empty on entry. On false the reason is already on stderr and the
// table is filled only in part.
bool make_table(const freetype_text::Font& font, Table& table, const char* path) {
    for (int code = 1; code < CODES; ++code) {
        freetype_text::RenderedGlyph rendered{};
        if (!freetype_text::load_rendered_glyph(font, static_cast<unsigned char>(code), rendered)) {
            std::fprintf(stderr, "glyph_table_maker: %s: %s\n", path, freetype_text::last_error());
            return false;
        }
        const solid_text::SolidGlyphBox& box = rendered.box;
        // All narrowing is checked here, ahead of the casts below. Rows and columns go into
        // unsigned bytes, hence 0 to 255 rather than the signed range.
        const bool fits = fits_signed_char(box.min_x) && fits_signed_char(box.max_x) && fits_signed_char(box.min_y) &&
                          fits_signed_char(box.max_y) && fits_signed_char(box.advance) && rendered.rows >= 0 &&
                          rendered.rows <= 255 && rendered.columns >= 0 && rendered.columns <= 255;
        if (!fits) {
            std::fprintf(stderr, "glyph_table_maker: %s: the glyph of code %d is too large for the table\n", path, code);
            return false;
        }
        table.boxes[code] = box;
        prebuilt_glyphs::Glyph& glyph = table.glyphs[code];
        // Index 0 marks a character the face lacks. Its missing-glyph shape is still measured and
        // its ink stored, so only this flag tells it apart.
        glyph.known = box.index != 0;
        glyph.min_x = static_cast<signed char>(box.min_x);
        glyph.max_x = static_cast<signed char>(box.max_x);
        glyph.min_y = static_cast<signed char>(box.min_y);
        glyph.max_y = static_cast<signed char>(box.max_y);
        glyph.advance = static_cast<signed char>(box.advance);
        glyph.rows = static_cast<unsigned char>(rendered.rows);
        glyph.columns = static_cast<unsigned char>(rendered.columns);
        // Taken before the glyph's own bytes are appended, so it is where they begin. After a
        // glyph of 9 rows by 10 columns, 18 bytes, the next offset is 18 higher; a glyph without
        // pixels adds nothing and shares its offset with the next.
        glyph.ink = static_cast<unsigned>(table.ink.size());
        for (int row = 0; row < rendered.rows; ++row) {
            // Each row starts on a fresh byte: 10 columns take (10 + 7) / 8 = 2 bytes, columns 8
            // and 9 landing in bits 0x80 and 0x40 of the second and its other six bits staying 0.
            for (int byte = 0; byte < (rendered.columns + 7) / 8; ++byte) {
                unsigned bits = 0;
                for (int bit = 0; bit < 8; ++bit) {
                    const int column = byte * 8 + bit;
                    // The column test comes first, so that pixel_set is not asked about the
                    // padding past the last column.
                    if (column < rendered.columns && freetype_text::pixel_set(*rendered.bitmap, row, column))
                        bits |= 0x80u >> bit;
                }
                table.ink.push_back(static_cast<unsigned char>(bits));
            }
        }
    }
    // Needs the boxes of both sides, hence a pass of its own. The nesting, left outside and right
    // inside, yields the order that Kerning promises, so no sort follows.
    for (int left = 1; left < CODES; ++left) {
        for (int right = 1; right < CODES; ++right) {
            const int delta = freetype_text::kerning(font, table.boxes[left], table.boxes[right]);
            if (delta == 0) continue;
            if (!fits_signed_char(delta)) {
                std::fprintf(stderr, "glyph_table_maker: %s: kerning %d is too large for the table\n", path, delta);
                return false;
            }
            table.kerning.push_back({static_cast<unsigned char>(left), static_cast<unsigned char>(right),
                                     static_cast<signed char>(delta)});
        }
    }
    return true;
}

// The length and hash of the font file, so that a program that reads the
// font can tell it is the one its glyphs were made from.
bool hash_file(const char* path, unsigned long long& length, unsigned long long& hash) {
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return false;
    length = 0;
    hash = prebuilt_glyphs::FNV_START;
    unsigned char buffer[65536];
    std::size_t got;
    // The hash carries over from one buffer to the next, so the result does not depend on the
    // buffer's size.
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        hash = prebuilt_glyphs::fnv1a(hash, buffer, got);
        length += got;
    }
    // fread returns 0 at the end of the file and on an error alike; ferror tells them apart, and
    // must be asked before the file is closed.
    const bool read = std::ferror(file) == 0;
    std::fclose(file);
    return read;
}

// The tables and fonts in main run parallel to this list, and the generated SIZES keeps its order.
constexpr int SIZES[] = {raster::FONT_SIZE, raster::SMALL_TEXT_SIZE};
constexpr int SIZE_COUNT = sizeof SIZES / sizeof SIZES[0];

// One size's tables; FONT_SIZE's in the namespace itself, the others in a
// namespace of their own (at_14 ...).
bool write_table(const Table& table, const freetype_text::Font& font, int size, unsigned long long font_bytes,
                 unsigned long long font_hash, FILE* out) {
    if (size != raster::FONT_SIZE) std::fprintf(out, "namespace at_%d {\n\n", size);
    std::fprintf(out, "const Face FACE = {%d, %d, %d, %lluull, %lluull};\n\n", size, font.ascent, font.height,
                 font_bytes, font_hash);
    // Code 0's row is written by hand, as make_table leaves that entry alone; without it every
    // later glyph would sit one index too low.
    std::fprintf(out, "const Glyph GLYPHS[256] = {\n    {false, 0, 0, 0, 0, 0, 0, 0, 0},\n");
    for (int code = 1; code < CODES; ++code) {
        const prebuilt_glyphs::Glyph& g = table.glyphs[code];
        std::fprintf(out, "    {%s, %d, %d, %d, %d, %d, %u, %u, %u},  // %d\n", g.known ? "true" : "false", g.min_x,
                     g.max_x, g.min_y, g.max_y, g.advance, unsigned(g.rows), unsigned(g.columns), g.ink, code);
    }
    std::fprintf(out, "};\n\nconst unsigned char INK[] = {");
    for (std::size_t i = 0; i < table.ink.size(); ++i)
        std::fprintf(out, "%s%u,", i % 24 == 0 ? "\n    " : " ", unsigned(table.ink[i]));
    // One more byte, so that the array is never empty.
    std::fprintf(out, "\n    0};\n\nconst Kerning KERNING[] = {\n");
    for (const prebuilt_glyphs::Kerning& k : table.kerning)
        std::fprintf(out, "    {%u, %u, %d},\n", unsigned(k.left), unsigned(k.right), k.delta);
    // The closing triple only keeps the array from being empty; KERNING_COUNT leaves it out.
    std::fprintf(out, "    {0, 0, 0}};\nconst int KERNING_COUNT = %zu;\n\n", table.kerning.size());
    if (size != raster::FONT_SIZE) std::fprintf(out, "}  // namespace at_%d\n\n", size);
    // The stream's error flag stays set once a write fails, so one look here covers all the
    // fprintf calls above. Output still buffered shows its errors only at fclose, which the caller
    // checks.
    return std::ferror(out) == 0;
}

bool write_tables(const Table* tables, const freetype_text::Font* fonts, const char* font_path, FILE* out) {
    unsigned long long font_bytes = 0, font_hash = 0;
    if (!hash_file(font_path, font_bytes, font_hash)) return false;
    const char* name = std::strrchr(font_path, '/');
    std::fprintf(out, "// Made by glyph_table_maker from %s; made again by every build.\n",
                 name != nullptr ? name + 1 : font_path);
    // The include brings the extern declarations as well as the types: a const at namespace scope
    // would otherwise be local to the generated source, and other sources could not link to it.
    std::fprintf(out, "#include \"prebuilt_glyphs.h\"\n\nnamespace prebuilt_glyphs {\n\n");
    for (int k = 0; k < SIZE_COUNT; ++k) {
        if (!write_table(tables[k], fonts[k], SIZES[k], font_bytes, font_hash, out)) return false;
    }
    std::fprintf(out, "const SizedGlyphs SIZES[] = {\n");
    for (int k = 0; k < SIZE_COUNT; ++k) {
        // Empty for FONT_SIZE, whose tables stand in the namespace itself; size 14 would give
        // "at_14::" and so &at_14::FACE.
        char prefix[32] = "";
        if (SIZES[k] != raster::FONT_SIZE) std::snprintf(prefix, sizeof prefix, "at_%d::", SIZES[k]);
        std::fprintf(out, "    {&%sFACE, %sGLYPHS, %sINK, %sKERNING, %sKERNING_COUNT},\n", prefix, prefix, prefix, prefix,
                     prefix);
    }
    std::fprintf(out, "};\nconst int SIZE_COUNT = %d;\n\n}  // namespace prebuilt_glyphs\n", SIZE_COUNT);
    return std::ferror(out) == 0;
}

// Leaves the font open on success, and also when make_table fails; closing it is the caller's
// part.
bool open_table(freetype_text::Font& font, Table& table, const char* path, int size) {
    if (!freetype_text::open_font(font, path, size)) {
        std::fprintf(stderr, "glyph_table_maker: %s\n", freetype_text::last_error());
        return false;
    }
    return make_table(font, table, path);
}

bool built_in(int size) {
    for (int k = 0; k < SIZE_COUNT; ++k) {
        if (SIZES[k] == size) return true;
    }
    return false;
}

// Every size not built in, a file each; a file written in part is removed.
int write_files(const char* font_path, const char* directory) {
    unsigned long long font_bytes = 0, font_hash = 0;
    if (!hash_file(font_path, font_bytes, font_hash)) {
        std::perror(font_path);
        return 1;
    }
    for (int size = raster::SMALLEST_TEXT; size <= raster::LARGEST_TEXT; ++size) {
        if (built_in(size)) continue;
        // Shared by all sizes and zeroed at the start, so glyph 0 stays all zero. Codes 1 to 255
        // are overwritten each time, but the two vectors only grow and must be cleared.
        static freetype_text::Font font;
        static Table table;
        table.ink.clear();
        table.kerning.clear();
        const bool made = open_table(font, table, font_path, size);
        // Copies ascent and height out before the font is closed. `made` is tested only after
        // closing, so that a failure closes the font too.
        const prebuilt_glyphs::Face face = {size, font.ascent, font.height, font_bytes, font_hash};
        freetype_text::close_font(font);
        if (!made) return 1;
        table.ink.push_back(0);  // never empty
        // Takes the vectors' data pointers, so it must follow the push_back above, which may move
        // the ink.
        const prebuilt_glyphs::SizedGlyphs sized = {&face, table.glyphs, table.ink.data(), table.kerning.data(),
                                                    static_cast<int>(table.kerning.size())};
        char name[4096];
        char file[64];
        std::snprintf(file, sizeof file, prebuilt_glyphs::FILE_FORMAT, size);
        // Drops the format's own directory: for size 20, "glyphs/times-20.glyphs" becomes
        // DIR/times-20.glyphs. DIR must exist, since fopen does not create it.
        const char* base = std::strrchr(file, '/');
        std::snprintf(name, sizeof name, "%s/%s", directory, base != nullptr ? base + 1 : file);
        FILE* out = std::fopen(name, "wb");
        if (out == nullptr) {
            std::perror(name);
            return 1;
        }
        const bool written = prebuilt_glyphs::write_glyph_file(sized, out);
        // fclose stands first so that it runs even after a failed write; it also reports errors in
        // flushing the last bytes.
        if (std::fclose(out) != 0 || !written) {
            std::fprintf(stderr, "glyph_table_maker: cannot write %s\n", name);
            std::remove(name);
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Tested before the count of arguments, since this form has one more than the other. Exit
    // status 2 means wrong usage, 1 a failure.
    if (argc == 4 && std::strcmp(argv[1], "--files") == 0) return write_files(argv[2], argv[3]);
    if (argc != 3) {
        std::fprintf(stderr, "usage: glyph_table_maker FONT OUTPUT\n       glyph_table_maker --files FONT DIR\n");
        return 2;
    }
    static_assert(SIZES[0] == raster::FONT_SIZE, "the font check reads the first size's face");
    static freetype_text::Font fonts[SIZE_COUNT];
    static Table tables[SIZE_COUNT];
    // Goes over all the fonts, including those the loop below has not reached when an earlier one
    // fails, so close_font must accept a font that was never opened.
    const auto close_fonts = [] {
        for (freetype_text::Font& font : fonts) freetype_text::close_font(font);
    };
    for (int k = 0; k < SIZE_COUNT; ++k) {
        if (!open_table(fonts[k], tables[k], argv[1], SIZES[k])) {
            close_fonts();
            return 1;
        }
    }
    // Opened only once every table is made, so a bad font leaves an existing OUTPUT as it was.
    FILE* out = std::fopen(argv[2], "w");
    if (out == nullptr) {
        std::perror(argv[2]);
        close_fonts();
        return 1;
    }
    const bool written = write_tables(tables, fonts, argv[1], out);
    // Not sooner: write_tables still reads ascent and height from the fonts.
    close_fonts();
    if (std::fclose(out) != 0 || !written) {
        std::fprintf(stderr, "glyph_table_maker: cannot write %s\n", argv[2]);
        // A partial source left behind could pass for a finished one in the next build.
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
