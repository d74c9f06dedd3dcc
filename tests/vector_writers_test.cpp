// The SVG and TikZ writers on texts of the characters that XML and TeX read
// as their own, recorded through the kit as a page records them: the SVG
// parses as XML and its texts say exactly what was drawn, each glyph inked
// where the kit sets it; the TikZ compiles with pdflatex without an error or
// a warning, and the PDF's text says exactly what was drawn.
#include "display.h"
#include "draw_target.h"
#include "process_helpers.h"
#include "png_image.h"
#include "svg_writer.h"
#include "tikz_writer.h"
#include "vector_page.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace testing_support;

const char* const TEXTS[] = {
    "a&b <c> \"d\" 'e' 5% \\f {g} #h _i ^j ~k",
    "&amp; &lt; <!-- --> ]]> $x$ \\\\ {}",
    "``q'' !` ?` -- --- ,, << >> | `",
    "x_1^2 ~~ 100% # & {\\relax} \\par \\end{tikzpicture}",
};

// Room for every text at once: more than one line to a page.
constexpr int LINE_STEP = 40;

vector_page::Page page;

struct Written {
    std::string svg_path, tikz_path;
};

class VectorWriters : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(raster::open_display(), raster::DisplayStatus::ready) << SDL_GetError();
        ASSERT_NE(raster::font, nullptr) << "times.ttf must lie in the working directory";
    }
    static void TearDownTestSuite() { raster::close_display(); }

    void SetUp() override {
        char name[] = "/tmp/vector-writers-test-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        work = name;
    }
    void TearDown() override { std::system(("rm -rf '" + work + "'").c_str()); }

    // The texts drawn one under another through the kit, recorded, and written.
    Written write_page() {
        vector_page::start_recording(page);
        raster::clear_page();
        for (std::size_t i = 0; i < sizeof TEXTS / sizeof TEXTS[0]; ++i)
            raster::draw_text(20, 40 + LINE_STEP * static_cast<int>(i), "%s", TEXTS[i]);
        raster::set_draw_target(nullptr);
        EXPECT_FALSE(page.overflowed);
        Written written{work + "/page.svg", work + "/page.tex"};
        write_with(written.svg_path, [](TextWriter& out) { put_svg(out, page, "a & b <c> \"d\""); });
        write_with(written.tikz_path, [](TextWriter& out) { put_tikz(out, page, "a & b <c> \"d\"", DEFAULT_TIKZ_WIDTH_CM); });
        return written;
    }

    template <class Write>
    static void write_with(const std::string& path, Write write) {
        static TextWriter out;
        out.out = std::fopen(path.c_str(), "wb");
        ASSERT_NE(out.out, nullptr) << path;
        out.used = 0;
        write(out);
        drain(out);
        std::fclose(out.out);
    }

    std::string work;
};

// Runs a Python script on `path` and returns what it prints.
std::string python(const std::string& script, const std::string& path, int& status) {
    const PlainRun run = run_plain_with_arguments("/usr/bin/python3", {"-c", script, path});
    status = run.status;
    return run.out + run.err;
}

TEST_F(VectorWriters, TheSvgParsesAsXmlAndSaysEachTextAndItsTitle) {
    const Written written = write_page();
    int status = -1;
    // The title, then each <text>'s characters, its tspans' included, a
    // line each.
    const std::string said = python(
        "import sys, xml.etree.ElementTree as E\n"
        "root = E.parse(sys.argv[1]).getroot()\n"
        "n = '{http://www.w3.org/2000/svg}'\n"
        "print(root.find(n + 'title').text)\n"
        "for t in root.iter(n + 'text'): print(''.join(t.itertext()))\n",
        written.svg_path, status);
    ASSERT_EQ(status, 0) << said << "\n" << read_file(written.svg_path);
    std::string expected = "a & b <c> \"d\"\n";
    for (const char* text : TEXTS) expected += std::string(text) + "\n";
    EXPECT_EQ(said, expected);
}

// Rendered by librsvg, each glyph with ink inks the columns the kit gives it.
TEST_F(VectorWriters, TheSvgShowsEachGlyphWhereTheKitSetsIt) {
    const Written written = write_page();
    const std::string png_path = work + "/page.png";
    const PlainRun run =
        run_plain_with_arguments(RSVG_CONVERT, {"-w", "800", "-h", "600", "-o", png_path, written.svg_path});
    ASSERT_EQ(run.status, 0) << run.err;
    Image image;
    ASSERT_TRUE(read_png(png_path, image));
    ASSERT_EQ(page.text_count, static_cast<int>(sizeof TEXTS / sizeof TEXTS[0]));
    for (int k = 0; k < page.text_count; ++k) {
        const vector_page::Text& t = page.texts[k];
        const std::string text = t.text;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == ' ') continue;
            int ink = 0;
            for (int x = t.x + t.pen[i]; x < t.x + t.pen[i + 1]; ++x)
                for (int y = t.y; y < t.y + 25; ++y) {
                    const Rgb c = image.at(x, y);
                    ink += c.r < 160 && c.g < 160 && c.b < 160;
                }
            EXPECT_GT(ink, 0) << "no ink for '" << text[i] << "', character " << i << " of \"" << text << "\"";
        }
    }
}

TEST_F(VectorWriters, TheTikzCompilesAndItsPdfSaysEachText) {
    const Written written = write_page();
    const std::string document =
        "\\documentclass{article}\n\\usepackage{tikz}\n\\pagestyle{empty}\n"
        "\\begin{document}\n\\noindent\\input{page.tex}\n\\end{document}\n";
    std::ofstream(work + "/document.tex") << document;
    RunOptions options;
    options.working_dir = work;
    options.timeout = std::chrono::seconds(120);
    const PlainRun latex =
        run_plain_with_arguments(PDFLATEX, {"-interaction=nonstopmode", "-halt-on-error", "document.tex"}, options);
    const std::string log = read_file(work + "/document.log");
    ASSERT_EQ(latex.status, 0) << latex.out << "\n" << read_file(written.tikz_path);
    for (const char* complaint : {"Warning", "Missing character", "Overfull", "Underfull"})
        EXPECT_EQ(log.find(complaint), std::string::npos) << complaint << " in\n" << log;
    const PlainRun text = run_plain_with_arguments(PDFTOTEXT, {"-raw", "document.pdf", "-"}, options);
    ASSERT_EQ(text.status, 0) << text.err;
    // pdftotext writes each node as a line of its own, in the page's order.
    std::vector<std::string> lines;
    std::string line;
    for (char c : text.out) {
        if (c == '\n' || c == '\f') {
            if (!line.empty()) lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    ASSERT_EQ(lines.size(), sizeof TEXTS / sizeof TEXTS[0]) << text.out;
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], TEXTS[i]);
}

}  // namespace
