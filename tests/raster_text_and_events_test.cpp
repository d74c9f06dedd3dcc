#include "raster_fixture.h"

#include "display.h"
#include "text_cache.h"

#include <string>
#include <vector>

namespace {

using namespace raster_testing;
using raster::palette;

class TextAndEvents : public RasterTest {};

int rightmost_ink() {
    int rightmost = -1;
    for (int y = 0; y < raster::SCREEN_HEIGHT; ++y)
        for (int x = 0; x < raster::SCREEN_WIDTH; ++x)
            if (raster::get_pixel(x, y) == palette.colours[0] && x > rightmost) rightmost = x;
    return rightmost;
}

TEST_F(TextAndEvents, TextIsBlackGlyphsOnlyAndCutToItsBuffer) {
    raster::draw_text(10, 20, "%d ", 14);
    const PixelSet glyphs = drawn();
    ASSERT_FALSE(glyphs.empty());
    EXPECT_EQ(pixels_of(palette.colours[0]), glyphs) << "text changes only glyph pixels, to black";
    for (const Pixel& p : glyphs) {
        EXPECT_GE(p.first, 10);
        EXPECT_GE(p.second, 20);
    }

    raster::clear_page();
    const std::string dots(400, '.');
    raster::draw_text(0, 100, "%s", dots.c_str());
    const int cut = rightmost_ink();
    EXPECT_GT(cut, 0);
    // 400 dots are some 2,000 pixels wide; the buffer holds about a third.
    EXPECT_LT(cut, 1000) << "400 dots were drawn in full; the text should have been cut";

    // The explorer's longest help line, 66 characters, is drawn whole: its
    // ink reaches beyond that of its first 63.
    const std::string line = "b: type a bracketing, such as ((ab)c) or (x(xx)); Enter opens it";
    raster::clear_page();
    raster::draw_text(0, 100, "%s", line.substr(0, 63).c_str());
    const int part = rightmost_ink();
    raster::clear_page();
    raster::draw_text(0, 100, "%s", line.c_str());
    EXPECT_GT(rightmost_ink(), part + 3) << "the line was cut";
}

bool ink_at(const SDL_Surface* s, int x, int y) { return static_cast<const Uint8*>(s->pixels)[y * s->pitch + x] != 0; }

// Where text_pen_positions puts each glyph is where the engine draws it:
// every glyph rendered alone and laid with its origin at its pen makes up
// the very ink of the whole text. Kerned pairs, a first glyph that reaches
// left of its origin, glyphs that overhang their advance.
TEST_F(TextAndEvents, EachGlyphStandsAtItsPen) {
    for (const std::string text : {"5 factors: 14 bracketings, 21 flips", "jig (AV) To. Wa, Ty;", "fff/ff", "-1 -2 12345",
                                   "((x x) x) -> (x (x x))"}) {
        SCOPED_TRACE(text);
        std::vector<int> pen(text.size() + 1, -1);
        ASSERT_TRUE(raster::text_pen_positions(raster::font, text.c_str(), pen.data())) << raster::text_face_error();
        SDL_Surface* whole = raster::render_text_solid(raster::font, text.c_str());
        ASSERT_NE(whole, nullptr);
        std::vector<char> laid(static_cast<std::size_t>(whole->w * whole->h), 0);
        for (std::size_t i = 0; i < text.size(); ++i) {
            EXPECT_LE(pen[i], pen[i + 1]) << "glyph " << i;
            const char alone[2] = {text[i], 0};
            int own[2] = {0, 0};
            ASSERT_TRUE(raster::text_pen_positions(raster::font, alone, own));
            SDL_Surface* glyph = raster::render_text_solid(raster::font, alone);
            ASSERT_NE(glyph, nullptr);
            ASSERT_EQ(glyph->h, whole->h);
            for (int y = 0; y < glyph->h; ++y)
                for (int x = 0; x < glyph->w; ++x) {
                    if (!ink_at(glyph, x, y)) continue;
                    const int at = x + pen[i] - own[0];
                    ASSERT_TRUE(at >= 0 && at < whole->w) << "glyph " << i << " falls off the text at column " << at;
                    laid[static_cast<std::size_t>(y * whole->w + at)] = 1;
                }
            SDL_FreeSurface(glyph);
        }
        int differ = 0;
        for (int y = 0; y < whole->h; ++y)
            for (int x = 0; x < whole->w; ++x) differ += ink_at(whole, x, y) != (laid[static_cast<std::size_t>(y * whole->w + x)] != 0);
        EXPECT_EQ(differ, 0) << "pixels where the glyphs laid at their pens differ from the text";
        SDL_FreeSurface(whole);
    }
}

std::vector<std::uint32_t> page_pixels() {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < raster::SCREEN_HEIGHT; ++y)
        for (int x = 0; x < raster::SCREEN_WIDTH; ++x) pixels.push_back(raster::get_pixel(x, y));
    return pixels;
}

// A text drawn again comes from the kit's cache, converted to the Screen's
// format; on the Screen it must be exactly SDL's blit of the text just
// rendered, clipped the same way at every edge. The ground is blue, not
// white, so that a text box that lost its transparency shows.
TEST_F(TextAndEvents, KeptTextsDrawTheSamePixelsAsFreshlyRenderedOnes) {
    struct Case { const char* text; int x, y; };
    const Case cases[] = {{"(", 10, 60}, {"12345", 100, 350}, {"(2 3 4)", 3, 400}, {"-2", 150, 420},
                          {"12345", 790, 590}, {"x", -6, -9}, {"14 ", 10, 20}, {" ", 30, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
        SDL_FillRect(raster::screen, nullptr, palette.colours[3]);
        raster::mark_screen_drawn();
        SDL_Surface* fresh = raster::render_text_solid(raster::font, c.text);
        ASSERT_NE(fresh, nullptr);
        SDL_Rect at{static_cast<Sint16>(c.x), static_cast<Sint16>(c.y), 0, 0};
        SDL_UpperBlit(fresh, nullptr, raster::screen, &at);
        SDL_FreeSurface(fresh);
        const std::vector<std::uint32_t> expected = page_pixels();
        for (int time = 1; time <= 2; ++time) {
            SDL_FillRect(raster::screen, nullptr, palette.colours[3]);
            raster::draw_text(c.x, c.y, "%s", c.text);
            EXPECT_TRUE(page_pixels() == expected) << "drawn the " << (time == 1 ? "first" : "second") << " time";
        }
    }
}

// SDL's blit of the freshly rendered text at (x, y) on a white page: what
// draw_text must leave there, clipping included.
std::vector<std::uint32_t> blit_of_fresh_text(const char* text, int x, int y) {
    raster::clear_page();
    SDL_Surface* fresh = raster::render_text_solid(raster::font, text);
    if (fresh == nullptr) return {};
    SDL_Rect at{static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
    SDL_UpperBlit(fresh, nullptr, raster::screen, &at);
    SDL_FreeSurface(fresh);
    std::vector<std::uint32_t> pixels = page_pixels();
    raster::mark_screen_drawn();  // SDL drew it, not the kit
    raster::clear_page();
    return pixels;
}

TEST_F(TextAndEvents, TextOffTheScreenIsClipped) {
    struct Case { int x, y; };
    // At 795,595 the ink lies wholly below the page; at the others part of it shows.
    const Case cases[] = {{795, 595}, {-30, -10}, {-8, 300}, {400, -12}, {780, 200}, {300, 585}};
    int with_ink = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("12345 at " + std::to_string(c.x) + "," + std::to_string(c.y));
        const std::vector<std::uint32_t> expected = blit_of_fresh_text("12345", c.x, c.y);
        ASSERT_FALSE(expected.empty());
        raster::draw_text(c.x, c.y, "%d", 12345);
        if (!drawn().empty()) ++with_ink;
        EXPECT_TRUE(page_pixels() == expected) << "clipped otherwise than SDL clips the text";
        raster::clear_page();
    }
    EXPECT_EQ(with_ink, 5) << "every text but the one below the page shows some ink";
}

// The kit keeps each text it drew; a text that begins like a kept one is a
// text of its own. A lookup meets a kept text only when their slots collide,
// so the kit is filled nearly full with the prefixes of four texts, shortest
// first: then many a longer text's probe passes one of its prefixes.
TEST_F(TextAndEvents, TextsThatArePrefixesOfOneAnotherAreKeptApart) {
    raster::clear_text_cache();
    const std::string bases[] = {"0123456789012345678901234567890123456789", "(x((xx)(xx)))(((xx)x)x)((xx)x)(x(xx)",
                                 "-1 1 -1 -1 2 3 -2 -1 4 5 -2 -2 -2 12345", "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKL"};
    for (std::size_t length = 1; length <= 37; ++length) {
        for (const std::string& base : bases) {
            const std::string text = base.substr(0, length);
            SCOPED_TRACE(text);
            const std::vector<std::uint32_t> expected = blit_of_fresh_text(text.c_str(), 40, 80);
            ASSERT_FALSE(expected.empty());
            raster::draw_text(40, 80, "%s", text.c_str());
            ASSERT_TRUE(page_pixels() == expected) << "drawn as another text";
            raster::clear_page();
        }
    }
}

TEST_F(TextAndEvents, WithoutAFontNoTextIsDrawn) {
    raster::TextFace* kept = raster::font;
    raster::font = nullptr;
    raster::draw_text(10, 20, "%d", 7);
    raster::font = kept;
    EXPECT_TRUE(drawn().empty());
}

void push(Uint8 type) {
    SDL_Event event{};
    event.type = type;
    ASSERT_EQ(SDL_PushEvent(&event), 0) << SDL_GetError();
}

Uint8 next_event_type() {
    SDL_Event event{};
    return SDL_PollEvent(&event) == 1 ? event.type : Uint8(SDL_NOEVENT);
}

TEST_F(TextAndEvents, WaitEndsOnKeyPressOrQuitAndDropsTheRest) {
    while (next_event_type() != SDL_NOEVENT) {
    }
    for (Uint8 ending : {Uint8(SDL_KEYDOWN), Uint8(SDL_QUIT)}) {
        push(SDL_KEYUP);
        push(SDL_MOUSEMOTION);
        push(SDL_MOUSEBUTTONDOWN);
        push(SDL_ACTIVEEVENT);
        push(ending);
        push(SDL_USEREVENT);  // marks what the wait must leave in the queue
        raster::wait_key_or_quit();
        EXPECT_EQ(next_event_type(), SDL_USEREVENT) << "after ending on event " << int(ending);
        EXPECT_EQ(next_event_type(), SDL_NOEVENT);
    }
}

TEST_F(TextAndEvents, TwoQueuedKeysEndTwoWaits) {
    push(SDL_KEYDOWN);
    push(SDL_KEYDOWN);
    push(SDL_USEREVENT);
    raster::wait_key_or_quit();
    raster::wait_key_or_quit();
    EXPECT_EQ(next_event_type(), SDL_USEREVENT);
}

// A window resized again and again asks for more sizes than the engine
// holds at once: each is had when asked for, and draws at its own size.
TEST_F(TextAndEvents, EverySizeAskedForIsHadEvenPastTheFacesTheEngineHolds) {
    int last_width = 0;
    for (int size = 10; size < 10 + 3 * raster::TEXT_FACES_MOST; ++size) {
        ASSERT_TRUE(raster::use_text_size(size)) << size;
        EXPECT_EQ(raster::text_size(), size);
        const int width = raster::text_width("(12 34)");
        EXPECT_GE(width, last_width) << size;
        last_width = width;
    }
    ASSERT_TRUE(raster::use_text_size(raster::FONT_SIZE));
    EXPECT_EQ(raster::text_size(), raster::FONT_SIZE);
    const PixelSet before = drawn();
    raster::draw_text(10, 10, "%s", "(12 34)");
    EXPECT_GT(drawn().size(), before.size());
}

}  // namespace
