// The glyphs built into a program where times.ttf is still asked for: only
// the very file they were made from opens; a copy cut short, one byte
// changed or another file is refused with the reason.
#include "display.h"
#include "text_face.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A file that cannot be opened gives an empty vector, which the size check in the test then
// catches.
std::vector<char> bytes_of(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stream is a temporary, closed at the end of the statement, so the bytes are in the file
// before the caller opens it. Opening it also empties what the previous case left.
void write(const std::string& path, const std::vector<char>& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST(PrebuiltFontCheck, OnlyTheFontTheGlyphsCameFromOpens) {
    EXPECT_TRUE(raster::text_face_reads_file());
    raster::TextFace* face = raster::open_text_face(raster::FONT_FILE, raster::FONT_SIZE);
    ASSERT_NE(face, nullptr) << raster::text_face_error();
    raster::close_text_face(face);

    const std::vector<char> font = bytes_of(raster::FONT_FILE);
    // Stops the test on a missing font, since the cases below need a last byte to drop and a
    // middle byte to change.
    ASSERT_GT(font.size(), 1000u);
    std::vector<char> changed = font;
    // Flipping the lowest bit is sure to change the byte, and the length stays the same, so a
    // check of the size alone would not notice.
    changed[changed.size() / 2] ^= 1;
    struct Case {
        const char* what;
        std::vector<char> bytes;
    };
    const Case cases[] = {{"cut short", std::vector<char>(font.begin(), font.end() - 1)},
                          {"one byte changed", changed},
                          {"one byte more", [&] { std::vector<char> v = font; v.push_back(0); return v; }()},
                          {"no font at all", std::vector<char>{'n', 'o', '\n'}}};
    const std::string path = "prebuilt-font-check-test.ttf";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write(path, c.bytes);
        EXPECT_EQ(raster::open_text_face(path.c_str(), raster::FONT_SIZE), nullptr);
        EXPECT_STREQ(raster::text_face_error(),
                     "it is not the font these programs were built with (a damaged or replaced file?)");
    }
    // The EXPECT checks in the loop do not end the test, so the scratch file is removed even after
    // a failed case.
    std::remove(path.c_str());
    EXPECT_EQ(raster::open_text_face("no-such-font.ttf", raster::FONT_SIZE), nullptr);
    EXPECT_NE(std::string(raster::text_face_error()).find("cannot open no-such-font.ttf"), std::string::npos)
        << raster::text_face_error();
}

}  // namespace
