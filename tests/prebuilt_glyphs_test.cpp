// The glyphs made at build time against our FreeType renderer reading the
// font at run time: for every character, every pair of printable ones and a
// table of longer texts, the same surface pixel for pixel.
#include "display.h"
#include "fetched_glyphs.h"
#include "freetype_text.h"
#include "text_face.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The colour FreeType's side draws in. render_text_solid is given no colour, so the palettes agree
// only if the engine's surface is black text too.
constexpr SDL_Color BLACK = {0, 0, 0, 0};

// Quotes a text for a failure message. The loop takes bytes as unsigned char, since where char is
// signed those from 0x80 up would come out as negative numbers.
std::string shown(const std::string& text) {
    std::ostringstream out;
    for (unsigned char c : text) out << (c >= 0x20 && c < 0x7f ? std::string(1, char(c)) : "\\x" + std::to_string(c));
    return "\"" + out.str() + "\"";
}

// Holds for surfaces of one byte per pixel. Rows lie pitch bytes apart, which may be more than the
// width. Nothing checks the range, so callers compare the sizes first.
Uint8 pixel_at(const SDL_Surface* s, int x, int y) { return static_cast<const Uint8*>(s->pixels)[y * s->pitch + x]; }

// Empty when the surfaces have the same size, colour key, palette and pixels.
std::string difference(const SDL_Surface* expected, const SDL_Surface* actual) {
    std::ostringstream out;
    // Two nulls count as agreement: a text that neither side draws is no difference. One null is
    // reported here, before anything below reads through it.
    if (expected == nullptr || actual == nullptr) {
        if (expected == actual) return "";
        out << "FreeType gave " << (expected ? "a surface" : "none") << ", the table " << (actual ? "one" : "none");
        return out.str();
    }
    // Sizes come first because the pixel loop runs over expected's width and height and reads both
    // surfaces with them.
    if (expected->w != actual->w || expected->h != actual->h) {
        out << "size " << actual->w << " x " << actual->h << ", FreeType's " << expected->w << " x " << expected->h;
        return out.str();
    }
    // The order of these tests matters: the palette must be known to exist before its ncolors is
    // read, and the counts must be equal before the loop below indexes both palettes.
    if ((actual->flags & SDL_SRCCOLORKEY) == 0 || actual->format->colorkey != expected->format->colorkey ||
        actual->format->palette == nullptr || actual->format->palette->ncolors != expected->format->palette->ncolors)
        return "a different colour key or palette";
    for (int i = 0; i < expected->format->palette->ncolors; ++i) {
        const SDL_Color& e = expected->format->palette->colors[i];
        const SDL_Color& a = actual->format->palette->colors[i];
        if (e.r != a.r || e.g != a.g || e.b != a.b) return "palette entry " + std::to_string(i) + " differs";
    }
    // With the palettes already equal, comparing indices is comparing colours. The first
    // difference in reading order is the one named.
    for (int y = 0; y < expected->h; ++y)
        for (int x = 0; x < expected->w; ++x)
            if (pixel_at(expected, x, y) != pixel_at(actual, x, y)) {
                out << "pixel (" << x << "," << y << ") is " << int(pixel_at(actual, x, y)) << ", FreeType's "
                    << int(pixel_at(expected, x, y));
                return out.str();
            }
    return "";
}

// Empty when the engine's own indices are the surface's pixels.
std::string difference(const SDL_Surface* expected, const raster::TextIndices& held) {
    // Here expected must not be null. differing() calls this only when the engine gave indices and
    // FreeType is known to have given a surface.
    std::ostringstream out;
    if (expected->w != held.w || expected->h != held.h) {
        out << "indices " << held.w << " x " << held.h << ", FreeType's " << expected->w << " x " << expected->h;
        return out.str();
    }
    for (int y = 0; y < held.h; ++y)
        for (int x = 0; x < held.w; ++x)
            if (pixel_at(expected, x, y) != held.pixels[y * held.pitch + x]) {
                out << "index (" << x << "," << y << ") is " << int(held.pixels[y * held.pitch + x]) << ", FreeType's "
                    << int(pixel_at(expected, x, y));
                return out.str();
            }
    return "";
}

// Both renderers are opened once for the whole suite and shared by its tests through static
// fields. A test that swaps them, as expect_freetypes_at does, has to put them back for the tests
// that follow.
class PrebuiltGlyphs : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Must be set before SDL_Init, which picks the video driver; the dummy one needs no
        // display.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_TRUE(freetype_text::open_font(reference, raster::FONT_FILE, raster::FONT_SIZE))
            << freetype_text::last_error();
        // The path names no font file, and the open has to succeed all the same: the face comes
        // from the built-in tables.
        face = raster::open_text_face("no font is read", raster::FONT_SIZE);
        ASSERT_NE(face, nullptr) << raster::text_face_error();
    }
    static void TearDownTestSuite() {
        raster::close_text_face(face);
        freetype_text::close_font(reference);
        SDL_Quit();
    }

    // The number of texts of `texts` drawn differently, each reported.
    static int differing(const std::vector<std::string>& texts) {
        // Each check below runs only while `why` is empty, so the first difference found is the
        // one reported and later checks can rely on what earlier ones established.
        int count = 0;
        for (const std::string& text : texts) {
            SDL_Surface* expected = freetype_text::render_solid(reference, text.c_str(), BLACK);
            SDL_Surface* actual = raster::render_text_solid(face, text.c_str());
            std::string why = difference(expected, actual);
            // The same text without a surface: these are all narrow enough.
            raster::TextIndices held{};
            const bool indexed = raster::render_text_indices(face, text.c_str(), held);
            // Indices must be given exactly when FreeType gives a surface; either one without the
            // other is a difference.
            if (why.empty() && indexed != (expected != nullptr)) why = indexed ? "indices of no text" : "no indices";
            if (why.empty() && indexed) why = difference(expected, held);
            // Where each glyph stands, as a vector picture sets it.
            std::vector<int> pen(text.size() + 1, -1), expected_pen(text.size() + 1, -2);
            // The two vectors start at -1 and -2, so a pen that neither side writes still counts
            // as different. This check runs for texts without a surface too.
            if (why.empty() && (!raster::text_pen_positions(face, text.c_str(), pen.data()) ||
                                !freetype_text::pen_positions(reference, text.c_str(), expected_pen.data()) ||
                                pen != expected_pen)) {
                why = "glyphs at other pens";
            }
            if (!why.empty()) {
                ADD_FAILURE() << shown(text) << ": " << why;
                // Stops at the eleventh report, so that a broken table does not flood the log. The
                // count returned is still above zero, which is what fails the caller.
                if (++count > 10) return count;
            }
            // The surfaces belong to this loop. Either may be null here, which SDL_FreeSurface
            // accepts.
            SDL_FreeSurface(expected);
            SDL_FreeSurface(actual);
        }
        return count;
    }

    // The engine's face at `size` against FreeType's: these texts, every
    // character and every printable pair, and the baseline.
    static void expect_freetypes_at(int size, std::vector<std::string> texts) {
        // differing() reads the static fields, so the suite's own font and face are set aside here
        // and this size's take their place until the end of the function.
        const freetype_text::Font larger = reference;
        raster::TextFace* const larger_face = face;
        ASSERT_TRUE(freetype_text::open_font(reference, raster::FONT_FILE, size)) << freetype_text::last_error();
        face = raster::open_text_face(raster::FONT_FILE, size);
        ASSERT_NE(face, nullptr) << raster::text_face_error();
        // Starts at 1 because a zero byte would end the C string. With 255 characters and 95 x 95
        // pairs, 9,280 texts join those passed in.
        for (int c = 1; c < 256; ++c) texts.push_back(std::string(1, char(c)));
        for (int a = 0x20; a < 0x7f; ++a)
            for (int b = 0x20; b < 0x7f; ++b) texts.push_back(std::string{char(a), char(b)});
        EXPECT_EQ(differing(texts), 0) << size << " px";
        EXPECT_EQ(raster::text_ascent(face), reference.ascent) << size << " px";
        // Closes this size's font and face while the fields still hold them; after the two
        // assignments below, the same calls would close the suite's own.
        raster::close_text_face(face);
        freetype_text::close_font(reference);
        reference = larger;
        face = larger_face;
    }

    // FreeType's side of each comparison; `face` is the engine's. They are static because the
    // suite's set-up and tear-down are.
    static freetype_text::Font reference;
    static raster::TextFace* face;
};

freetype_text::Font PrebuiltGlyphs::reference;
raster::TextFace* PrebuiltGlyphs::face = nullptr;

TEST_F(PrebuiltGlyphs, EveryCharacterAndEveryPrintablePairIsFreetypes) {
    std::vector<std::string> texts;
    for (int c = 1; c < 256; ++c) texts.push_back(std::string(1, char(c)));
    // Pairs carry the kerning, and a first glyph that reaches left of the origin.
    for (int a = 0x20; a < 0x7f; ++a)
        for (int b = 0x20; b < 0x7f; ++b) texts.push_back(std::string{char(a), char(b)});
    EXPECT_EQ(differing(texts), 0);
}

TEST_F(PrebuiltGlyphs, LongerTextsAreFreetypes) {
    // A hex escape in a literal takes in every hex digit after it: "\xe9t" ends at the t, but a
    // letter from a to f there would become part of the number.
    std::vector<std::string> texts = {"(x((xx)(xx)))", "-1 1 -1 -1 2 3 -2 -1 4 5 -2 -2 -2", "(2 3 4)", "1111",
                                      " 12345 ", "x", "AVAVA Ty. W.", "\xe9t\xe9 \xc0 \xff\xfe\xa0"};
    // mt19937 gives the same numbers on every standard library, and taking them with plain % keeps
    // the texts the same as well.
    std::mt19937 random(20);  // the same texts every run
    const std::string page_characters = "0123456789()x- ";
    for (int i = 0; i < 400; ++i) {
        std::string any, paged;
        const int length = 1 + static_cast<int>(random() % 16);
        for (int k = 0; k < length; ++k) {
            // Gives 1 to 255, never the zero that would cut the text short. The 400 rounds add two
            // texts each, so 808 are compared with the eight above.
            any.push_back(static_cast<char>(1 + random() % 255));
            paged.push_back(page_characters[random() % page_characters.size()]);
        }
        texts.push_back(any);
        texts.push_back(paged);
    }
    EXPECT_EQ(differing(texts), 0);
}

// The ascent is a value of its own, which equal surfaces would not prove right.
TEST_F(PrebuiltGlyphs, TheBaselineIsFreetypes) { EXPECT_EQ(raster::text_ascent(face), reference.ascent); }

TEST_F(PrebuiltGlyphs, AnEmptyTextGivesNoSurfaceAndSaysWhy) {
    EXPECT_EQ(raster::render_text_solid(face, ""), nullptr);
    EXPECT_STREQ(raster::text_face_error(), "Text has zero width");
}

TEST_F(PrebuiltGlyphs, ATextTooWideForTheEnginesOwnMemoryIsRenderedOnASurface) {
    const std::string wide(200, 'W');  // some 3,800 pixels wide
    raster::TextIndices held{};
    // The refusal is about memory, not about the text: the same string must still render as a
    // surface below.
    EXPECT_FALSE(raster::render_text_indices(face, wide.c_str(), held));
    SDL_Surface* surface = raster::render_text_solid(face, wide.c_str());
    ASSERT_NE(surface, nullptr) << raster::text_face_error();
    EXPECT_GT(surface->w, 2000);
    SDL_FreeSurface(surface);
}

// Only the sizes it was made for; a face of each may be open at once.
TEST_F(PrebuiltGlyphs, ReadsNoFileAndHoldsItsSizesOnly) {
    EXPECT_FALSE(raster::text_face_reads_file());
    EXPECT_EQ(raster::open_text_face(raster::FONT_FILE, raster::FONT_SIZE + 1), nullptr);
    // FONT_SIZE is 20, so the size asked for is 21. The number stands in the expected message and
    // has to follow if FONT_SIZE changes.
    EXPECT_NE(std::string(raster::text_face_error()).find("not for 21 points"), std::string::npos)
        << raster::text_face_error();
    raster::TextFace* again = raster::open_text_face(raster::FONT_FILE, raster::FONT_SIZE);
    EXPECT_NE(again, nullptr) << raster::text_face_error();
    // A second open must give a face of its own; were it the shared one, the close below would
    // take it from the other tests.
    EXPECT_NE(again, face);
    raster::close_text_face(again);
}

// The smaller size's glyphs are FreeType's at that size, as the larger's are.
TEST_F(PrebuiltGlyphs, TheSmallerSizeIsFreetypesToo) {
    expect_freetypes_at(raster::SMALL_TEXT_SIZE, {"1-12", "10", "abc", "(x((xx)(xx)))"});
}

}  // namespace

// The glyph files of the other sizes: the maker writes them, the engine
// takes one and then draws that size as FreeType does, and refuses what is
// no glyph file of its font.
class GlyphFiles : public PrebuiltGlyphs {
protected:
    static void SetUpTestSuite() {
        // This function hides the base class's, and GoogleTest calls only this one, so the fonts
        // and SDL have to be set up by an explicit call.
        PrebuiltGlyphs::SetUpTestSuite();
        char pattern[] = "/tmp/glyph-files-XXXXXX";
        // mkdtemp writes the final name over the X's, so the pattern has to be a writable array
        // and is copied to `directory` only afterwards.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory = pattern;
        const std::string command = std::string(GLYPH_TABLE_MAKER) + " --files " + raster::FONT_FILE + " " + directory;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    static void TearDownTestSuite() {
        std::system(("rm -rf " + directory).c_str());
        PrebuiltGlyphs::TearDownTestSuite();
    }
    // A file that does not exist gives an empty vector, since a stream that failed to open is at
    // its end at once. The tests use this to tell whether the maker wrote a size.
    static std::vector<unsigned char> file_of(int size) {
        std::ifstream in(directory + "/times-" + std::to_string(size) + ".glyphs", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static std::string directory;
};
std::string GlyphFiles::directory;

TEST_F(GlyphFiles, ASizeAddedFromItsFileIsFreetypesAtThatSize) {
    constexpr int SIZE = 36;  // a phone's 12 CSS pixels
    // These two checks have to come before the add, as they show that the size is unknown until
    // its file is given.
    EXPECT_FALSE(raster::has_glyph_size(SIZE));
    EXPECT_EQ(raster::open_text_face(raster::FONT_FILE, SIZE), nullptr) << "not yet added";
    static const std::vector<unsigned char> bytes = file_of(SIZE);  // kept: the engine reads it in place
    ASSERT_FALSE(bytes.empty());
    ASSERT_TRUE(raster::add_glyph_file(bytes.data(), bytes.size())) << raster::text_face_error();
    EXPECT_TRUE(raster::has_glyph_size(SIZE));
    expect_freetypes_at(SIZE, {"5 factors: bracketing 1 of 14", "(1 10 11)", "1-12"});
}

TEST_F(GlyphFiles, EverySizeTheKitDrawsHasAFileOrIsBuiltIn) {
    for (int size = raster::SMALLEST_TEXT; size <= raster::LARGEST_TEXT; ++size) {
        const bool built_in = size == raster::FONT_SIZE || size == raster::SMALL_TEXT_SIZE;
        // Works both ways: a built-in size must have no file, and any other size in the range must
        // have one.
        EXPECT_EQ(file_of(size).empty(), built_in) << size;
    }
}

TEST_F(GlyphFiles, WhatIsNoGlyphFileOfThisFontIsRefusedSayingWhy) {
    const std::vector<unsigned char> good = file_of(40);
    // Makes sure that the cut at 400 bytes below stays inside the file and really shortens it.
    ASSERT_GT(good.size(), 4000u);
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        const char* says;
    };
    std::vector<unsigned char> other_font = good;
    // Flipping one bit always changes the byte, whatever it holds, and leaves the length and the
    // rest of the file intact.
    other_font[20] ^= 1;  // the font's hash
    std::vector<unsigned char> other_kind = good;
    other_kind[0] = 'X';
    // Each case spoils one thing, so the message shows which check refused it. The 400-byte cut,
    // for instance, is turned down for its glyphs, and the loss of the last byte for its ink.
    const std::vector<Case> cases = {
        {"cut in its glyphs", {good.begin(), good.begin() + 400}, "cut short in its glyphs"},
        {"cut in its ink", {good.begin(), good.end() - 1}, "ink is not as long"},
        {"another font's", other_font, "made from another font"},
        {"no glyph file", other_kind, "not a glyph file"},
        {"empty", {}, "not a glyph file"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(raster::add_glyph_file(c.bytes.data(), c.bytes.size())) << c.what;
        EXPECT_NE(std::string(raster::text_face_error()).find(c.says), std::string::npos)
            << c.what << ": " << raster::text_face_error();
    }
    // A refused file must leave nothing behind. This needs a size that no other test here adds;
    // the one added above is 36.
    EXPECT_FALSE(raster::has_glyph_size(40));
}
