// The kit's text face on our FreeType renderer, as Windows and the browser
// build it: one face at a time, black ink on a colour-keyed surface, and an
// error text for every refusal.
#include "display.h"
#include "text_face.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The surface must hold one byte per pixel, since a byte is compared as a palette index. Rows are
// stepped by pitch, not by w, because SDL may pad them.
int count_of(const SDL_Surface* s, Uint8 value) {
    int count = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (static_cast<const Uint8*>(s->pixels)[y * s->pitch + x] == value) ++count;
    return count;
}

TEST(FreetypeTextFace, RendersBlackInkOnATransparentGround) {
    raster::TextFace* face = raster::open_text_face(raster::FONT_FILE, raster::FONT_SIZE);
    ASSERT_NE(face, nullptr) << raster::text_face_error();
    SDL_Surface* text = raster::render_text_solid(face, "(2 3 4)");
    ASSERT_NE(text, nullptr) << raster::text_face_error();
    EXPECT_EQ(text->format->BitsPerPixel, 8);
    EXPECT_TRUE(text->flags & SDL_SRCCOLORKEY);
    EXPECT_EQ(text->format->colorkey, 0u);
    // Entry 1 is the ink; entry 0 is the colour key, so its own colour is not tested.
    const SDL_Color ink = text->format->palette->colors[1];
    EXPECT_EQ(ink.r + ink.g + ink.b, 0) << "ink is black";
    EXPECT_GT(count_of(text, 1), 0);
    EXPECT_GT(count_of(text, 0), 0);
    // A third index, such as a grey from smoothed edges, would make this sum fall short of w * h.
    EXPECT_EQ(count_of(text, 0) + count_of(text, 1), text->w * text->h) << "only ink and transparent pixels";
    SDL_FreeSurface(text);

    // The refusal does not close the face, so it is still closed below.
    EXPECT_EQ(raster::render_text_solid(face, ""), nullptr);
    EXPECT_STREQ(raster::text_face_error(), "Text has zero width");
    raster::close_text_face(face);
}

// A face per size, up to the most the engine keeps; each renders at its own
// size, and a slot closed can be opened again.
TEST(FreetypeTextFace, FacesOfSeveralSizesAtOnceUpToTheMost) {
    raster::TextFace* faces[raster::TEXT_FACES_MOST];
    int last_height = 0;
    for (int k = 0; k < raster::TEXT_FACES_MOST; ++k) {
        faces[k] = raster::open_text_face(raster::FONT_FILE, 12 + 6 * k);
        ASSERT_NE(faces[k], nullptr) << raster::text_face_error();
        SDL_Surface* text = raster::render_text_solid(faces[k], "(12)");
        ASSERT_NE(text, nullptr) << raster::text_face_error();
        EXPECT_GT(text->h, last_height) << "size " << 12 + 6 * k;
        last_height = text->h;
        SDL_FreeSurface(text);
    }
    EXPECT_EQ(raster::open_text_face(raster::FONT_FILE, raster::FONT_SIZE), nullptr);
    EXPECT_STREQ(raster::text_face_error(), "as many fonts as the engine keeps are open already");
    raster::close_text_face(faces[3]);
    raster::close_text_face(nullptr);
    faces[3] = raster::open_text_face(raster::FONT_FILE, raster::FONT_SIZE);
    EXPECT_NE(faces[3], nullptr) << raster::text_face_error();
    for (raster::TextFace* face : faces) raster::close_text_face(face);
}

TEST(FreetypeTextFace, AMissingFontFileIsNamedInTheError) {
    EXPECT_EQ(raster::open_text_face("no-such-font.ttf", raster::FONT_SIZE), nullptr);
    // Only the file name is looked for, so the wording around it may change.
    EXPECT_NE(std::string(raster::text_face_error()).find("no-such-font.ttf"), std::string::npos)
        << raster::text_face_error();
}

}  // namespace
