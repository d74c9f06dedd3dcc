// Our FreeType text renderer against SDL_ttf's solid text, surface for
// surface: every text that the hexagon pages draw (taken from the pages
// themselves) and a table of others.
//
// This program brings its own text engine for the kit: SDL_ttf, recording
// every text that draw_text renders. Its definitions take the place of the
// engine in the raster library when linked, so the pages draw exactly as in
// the program while the test learns their texts.
#include "display.h"
#include "freetype_text.h"
#include "step_pages.h"
#include "text_face.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {
std::set<std::string> drawn_texts;
}  // namespace

namespace raster {

struct TextFace {
    TTF_Font* font;
};

namespace {
TextFace recording_face{};
}  // namespace

bool text_face_reads_file() { return true; }

TextFace* open_text_face(const char* file, int point_size) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) return nullptr;
    recording_face.font = TTF_OpenFont(file, point_size);
    return recording_face.font != nullptr ? &recording_face : nullptr;
}

SDL_Surface* render_text_solid(TextFace* face, const char* text) {
    drawn_texts.insert(text);
    return TTF_RenderText_Solid(face->font, text, SDL_Color{0, 0, 0, 0});
}

// Every text through render_text_solid, where it is recorded.
bool render_text_indices(TextFace*, const char*, TextIndices&) { return false; }

// The pages' measured texts are drawn too, and recorded there.
bool text_pen_positions(TextFace*, const char*, int*) { return false; }

void close_text_face(TextFace* face) {
    if (face != nullptr && face->font != nullptr) TTF_CloseFont(face->font);
    if (face != nullptr) face->font = nullptr;
    TTF_Quit();
}

const char* text_face_error() { return TTF_GetError(); }

}  // namespace raster

namespace {

constexpr SDL_Color BLACK = {0, 0, 0, 0};

std::string shown(const std::string& text) {
    std::ostringstream out;
    out << '"';
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
            out << c;
        } else {
            out << "\\x" << std::hex << int(c) << std::dec;
        }
    }
    out << "\" (" << text.size() << " bytes)";
    return out.str();
}

Uint8 pixel_at(const SDL_Surface* s, int x, int y) {
    return static_cast<const Uint8*>(s->pixels)[y * s->pitch + x];
}

// Empty when both surfaces are the same (size, palette, colour key and the
// value of every pixel, whatever the pitch); else the first difference.
std::string difference(const SDL_Surface* expected, const SDL_Surface* actual) {
    std::ostringstream out;
    if (expected == nullptr || actual == nullptr) {
        if (expected == actual) return "";
        out << "SDL_ttf gave " << (expected ? "a surface" : "none") << ", ours " << (actual ? "a surface" : "none");
        return out.str();
    }
    if (expected->w != actual->w || expected->h != actual->h) {
        out << "size " << actual->w << " x " << actual->h << ", SDL_ttf's " << expected->w << " x " << expected->h;
        return out.str();
    }
    const SDL_PixelFormat& e = *expected->format;
    const SDL_PixelFormat& a = *actual->format;
    if (e.BitsPerPixel != 8 || a.BitsPerPixel != 8 || e.palette == nullptr || a.palette == nullptr) {
        out << "depth " << int(a.BitsPerPixel) << ", SDL_ttf's " << int(e.BitsPerPixel) << "; both need a palette";
        return out.str();
    }
    if ((expected->flags & SDL_SRCCOLORKEY) != (actual->flags & SDL_SRCCOLORKEY) || e.colorkey != a.colorkey) {
        out << "colour key " << a.colorkey << ", SDL_ttf's " << e.colorkey;
        return out.str();
    }
    if (e.palette->ncolors != a.palette->ncolors) {
        out << a.palette->ncolors << " palette entries, SDL_ttf's " << e.palette->ncolors;
        return out.str();
    }
    for (int i = 0; i < e.palette->ncolors; ++i) {
        const SDL_Color& ec = e.palette->colors[i];
        const SDL_Color& ac = a.palette->colors[i];
        if (ec.r != ac.r || ec.g != ac.g || ec.b != ac.b) {
            out << "palette entry " << i << " is " << int(ac.r) << "," << int(ac.g) << "," << int(ac.b)
                << ", SDL_ttf's " << int(ec.r) << "," << int(ec.g) << "," << int(ec.b);
            return out.str();
        }
    }
    for (int y = 0; y < expected->h; ++y) {
        for (int x = 0; x < expected->w; ++x) {
            if (pixel_at(expected, x, y) != pixel_at(actual, x, y)) {
                out << "pixel (" << x << "," << y << ") of " << expected->w << " x " << expected->h << " is "
                    << int(pixel_at(actual, x, y)) << ", SDL_ttf's " << int(pixel_at(expected, x, y));
                return out.str();
            }
        }
    }
    return "";
}

class FreetypeText : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(raster::open_display(), raster::DisplayStatus::ready) << SDL_GetError();
        ASSERT_NE(raster::font, nullptr) << "times.ttf must lie in the working directory: " << TTF_GetError();
        ASSERT_TRUE(freetype_text::open_font(ours, raster::FONT_FILE, raster::FONT_SIZE))
            << freetype_text::last_error();
    }
    static void TearDownTestSuite() {
        freetype_text::close_font(ours);
        raster::close_display();
        SDL_Quit();
    }

    // Renders every text both ways; fails once per text that differs.
    static int expect_same_surfaces(const std::vector<std::string>& texts) {
        int compared = 0;
        for (const std::string& text : texts) {
            SDL_Surface* expected = TTF_RenderText_Solid(raster::font->font, text.c_str(), BLACK);
            SDL_Surface* actual = freetype_text::render_solid(ours, text.c_str(), BLACK);
            EXPECT_EQ(difference(expected, actual), "") << "text " << shown(text);
            SDL_FreeSurface(expected);
            SDL_FreeSurface(actual);
            ++compared;
        }
        return compared;
    }

    static freetype_text::Font ours;
};

freetype_text::Font FreetypeText::ours{};

TEST_F(FreetypeText, EveryTextOfTheHexagonPagesIsRenderedAsSdlTtfRendersIt) {
    drawn_texts.clear();
    int pages = 0;
    steps::draw_step_pages([&pages](int) { ++pages; });
    ASSERT_EQ(pages, 14);
    // Page numbers, bracket characters, tokens, triangles and vertex labels.
    for (const char* sample : {"1 ", "14 ", "(", ")", "x", "-1", "-2", "12345", "(2 3 4)", "0", "5"}) {
        EXPECT_EQ(drawn_texts.count(sample), 1u) << "the pages should have drawn " << shown(sample);
    }
    const int compared = expect_same_surfaces(std::vector<std::string>(drawn_texts.begin(), drawn_texts.end()));
    RecordProperty("texts_compared", compared);
    std::printf("%d distinct texts of the hexagon pages compared\n", compared);
}

std::vector<std::string> table_of_texts() {
    std::vector<std::string> texts = {"", " ", "  ", "AV", "Wo", "To", "LT", "fi", "ff", "jj", "_j", "j_", "(x)",
                                      "The quick brown fox jumps over the lazy dog",
                                      "Sphinx of black quartz, judge my vow! 0123456789",
                                      "\xc0\xe9\xef\xf1\xf6\xdf\xff \xc6sop \xe0 la fran\xe7" "aise"};
    std::string printable;
    for (int c = 0x20; c < 0x7f; ++c) printable += static_cast<char>(c);
    texts.push_back(printable);
    std::string latin1;
    for (int c = 0xa0; c <= 0xff; ++c) latin1 += static_cast<char>(c);
    texts.push_back(latin1);
    // Every byte on its own: printable ASCII, the Latin-1 letters and signs,
    // and the control codes, which the face lacks and draws as its missing glyph.
    for (int c = 1; c <= 0xff; ++c) texts.push_back(std::string(1, static_cast<char>(c)));
    // Long texts: several hundred pixels wide, and one wider than the window.
    texts.push_back(std::string(63, 'W'));
    texts.push_back(std::string(400, '.'));
    texts.push_back(printable + latin1 + printable);
    return texts;
}

TEST_F(FreetypeText, ATableOfOtherTextsIsRenderedAsSdlTtfRendersIt) {
    const int compared = expect_same_surfaces(table_of_texts());
    RecordProperty("texts_compared", compared);
    std::printf("%d texts of the table compared\n", compared);
}

TEST_F(FreetypeText, AnEmptyTextGivesNoSurfaceAndSaysWhy) {
    EXPECT_EQ(freetype_text::render_solid(ours, "", BLACK), nullptr);
    EXPECT_STREQ(freetype_text::last_error(), "Text has zero width");
}

TEST(FreetypeTextOpening, AMissingOrUnreadableFileIsRefusedWithItsName) {
    freetype_text::Font font{};
    EXPECT_FALSE(freetype_text::open_font(font, "/nonexistent/times.ttf", 20));
    EXPECT_NE(std::string(freetype_text::last_error()).find("/nonexistent/times.ttf"), std::string::npos)
        << freetype_text::last_error();
    EXPECT_EQ(font.face, nullptr);
    EXPECT_FALSE(freetype_text::open_font(font, "/proc/self/status", 20));
    EXPECT_NE(std::string(freetype_text::last_error()).find("/proc/self/status"), std::string::npos)
        << freetype_text::last_error();
    EXPECT_FALSE(freetype_text::open_font(font, raster::FONT_FILE, 0));
    EXPECT_EQ(font.library, nullptr);
}

}  // namespace
