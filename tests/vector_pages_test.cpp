// page_export's SVG and TikZ pictures, rendered by real renderers (librsvg's
// rsvg-convert; pdflatex, then poppler's pdftoppm) and compared with the PNG
// pictures of the same pages and figures, pixel by pixel wherever a pixel is
// farther than 2 px from the ink of a line, a disc or a text.
//
// The texts are read back from the SVG and drawn again with the kit's own
// text at the place the SVG gives: they must ink exactly the text pixels of
// the PNG page, and the SVG's glyphs, set by another renderer, must end
// where the PNG's do.
#include "display.h"
#include "pixels.h"
#include "png_image.h"
#include "process_helpers.h"
#include "text_face.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace testing_support;

const std::string EXPORT = std::string(PROGRAM_DIR) + "/page_export";

struct Text {
    int x, y;  // top-left corner, as draw_text takes it
    std::string text;
    std::vector<int> glyph_x;  // the SVG's place of each glyph that has one (-1: none), from the left
};

// Pixels of a picture as flags, 800 x 600.
struct Mask {
    std::vector<char> on = std::vector<char>(800 * 600, 0);
    bool at(int x, int y) const { return x >= 0 && y >= 0 && x < 800 && y < 600 && on[y * 800 + x] != 0; }
    void set(int x, int y) {
        if (x >= 0 && y >= 0 && x < 800 && y < 600) on[y * 800 + x] = 1;
    }
    // Every pixel within `d` rows and columns of one that is on.
    Mask grown(int d) const {
        Mask m;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                if (at(x, y))
                    for (int v = -d; v <= d; ++v)
                        for (int u = -d; u <= d; ++u) m.set(x + u, y + v);
        return m;
    }
};

Mask ink_of(const Image& image) {
    Mask m;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            if (image.at(x, y) == BLACK) m.set(x, y);
    return m;
}

// Dark enough to be a line or a disc, drawn smooth: no fill colour is.
bool inky(Rgb c) { return c.r < 160 && c.g < 160 && c.b < 160; }

bool close_to(Rgb a, Rgb b) { return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3; }

std::string make_temporary_directory() {
    char name[] = "/tmp/vector-pages-test-XXXXXX";
    return mkdtemp(name) ? name : "";
}

RunOptions in_program_dir() {
    RunOptions options;
    options.working_dir = PROGRAM_DIR;
    options.set_env = {"LSAN_OPTIONS=detect_leaks=0"};
    options.timeout = std::chrono::seconds(60);
    return options;
}

std::string without_lines_starting(const std::string& text, const std::string& start) {
    std::istringstream in(text);
    std::string line, kept;
    while (std::getline(in, line))
        if (line.rfind(start, 0) != 0) kept += line + "\n";
    return kept;
}

void write_text_file(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

bool tool_there(const char* path) { return access(path, X_OK) == 0; }

// The rendered picture, or an image of no size with the reason in `why`.
Image render_svg(const std::string& svg_path, const std::string& png_path, std::string& why) {
    Image image;
    const PlainRun run = run_plain_with_arguments(RSVG_CONVERT, {"-w", "800", "-h", "600", "-o", png_path, svg_path});
    if (run.status != 0 || !read_png(png_path, image)) why = "rsvg-convert failed: " + run.err;
    return image;
}

// A document of one page the picture's size, `width` x 3/4 of it in cm, the
// picture at its top-left corner; compiled and rendered at 800 x 600.
Image render_tikz(const std::string& tex_path, const std::string& work, std::string& why, double width = 12) {
    char size[200];
    std::snprintf(size, sizeof size,
                  "\\paperwidth=%gcm \\paperheight=%gcm \\pdfpagewidth=\\paperwidth \\pdfpageheight=\\paperheight\n"
                  "\\textwidth=\\paperwidth \\textheight=\\paperheight\n",
                  width, width * 0.75);
    const std::string document =
        "\\documentclass{article}\n\\usepackage{tikz}\n" + std::string(size) +
        "\\hoffset=-1in \\voffset=-1in \\oddsidemargin=0pt \\topmargin=0pt \\headheight=0pt \\headsep=0pt\n"
        "\\parindent=0pt \\pagestyle{empty}\n"
        "\\begin{document}\n\\input{" + tex_path + "}\n\\end{document}\n";
    write_text_file(work + "/document.tex", document);
    RunOptions options;
    options.working_dir = work;
    options.timeout = std::chrono::seconds(60);
    Image image;
    const PlainRun latex =
        run_plain_with_arguments(PDFLATEX, {"-interaction=nonstopmode", "-halt-on-error", "document.tex"}, options);
    const std::string log = read_file(work + "/document.log");
    if (latex.status != 0) {
        why = "pdflatex failed:\n" + latex.out;
        return image;
    }
    for (const char* complaint : {"Warning", "Overfull", "Underfull", "Missing character"}) {
        if (log.find(complaint) != std::string::npos) {
            why = std::string("pdflatex says \"") + complaint + "\":\n" + log;
            return image;
        }
    }
    const PlainRun render = run_plain_with_arguments(
        PDFTOPPM, {"-png", "-scale-to-x", "800", "-scale-to-y", "600", "-singlefile", "document.pdf", "rendered"}, options);
    if (render.status != 0 || !read_png(work + "/rendered.png", image)) why = "pdftoppm failed: " + render.err;
    return image;
}

// Where the kit's layout puts the glyphs of `text`, right of its top-left corner.
std::vector<int> kit_pens(const std::string& text) {
    std::vector<int> pen(text.size() + 1, 0);
    EXPECT_TRUE(raster::text_pen_positions(raster::font, text.c_str(), pen.data())) << text;
    return pen;
}

// What each <text> element of an SVG says, its markup taken out.
std::vector<std::string> text_contents(const std::string& svg) {
    std::vector<std::string> texts;
    for (std::size_t at = svg.find("<text "); at != std::string::npos; at = svg.find("<text ", at)) {
        const std::size_t end = svg.find("</text>", at);
        std::string text;
        bool in_tag = true;  // the <text ...> itself first
        for (std::size_t c = at; c < end; ++c) {
            if (svg[c] == '<' || svg[c] == '>') {
                in_tag = svg[c] == '<';
            } else if (!in_tag) {
                text += svg[c];
            }
        }
        texts.push_back(text);
        at = end;
    }
    return texts;
}

// The texts of an SVG written by page_export, read back: each <text> element's
// place and content, the glyphs in tspans of their own placed apart; its x
// is the first glyph's origin, its y the baseline.
std::vector<Text> svg_texts(const std::string& svg, int ascent) {
    std::vector<Text> texts;
    std::size_t at = 0;
    while ((at = svg.find("<text x=\"", at)) != std::string::npos) {
        int x = 0, baseline = 0, read = 0;
        if (std::sscanf(svg.c_str() + at, "<text x=\"%d\" y=\"%d\">%n", &x, &baseline, &read) != 2 || read == 0) break;
        std::size_t c = at + static_cast<std::size_t>(read);
        const std::size_t end = svg.find("</text>", c);
        Text t{0, baseline - ascent, "", {}};
        while (c < end) {
            int glyph_x = -1, skip = 0;
            if (std::sscanf(svg.c_str() + c, "<tspan x=\"%d\">%n", &glyph_x, &skip) == 1 && skip > 0) {
                c += static_cast<std::size_t>(skip);
            } else if (svg.compare(c, 8, "</tspan>") == 0) {
                c += 8;
                continue;
            }
            t.text += svg[c++];
            t.glyph_x.push_back(glyph_x);
        }
        t.x = x - kit_pens(t.text)[0];
        texts.push_back(t);
        at = end;
    }
    return texts;
}

// The TikZ nodes' places back in pixels, for a picture `width_cm` wide.
std::vector<Text> tikz_texts(const std::string& tex, int ascent, double width_cm) {
    std::vector<Text> texts;
    std::size_t at = 0;
    while ((at = tex.find("\\node[", at)) != std::string::npos) {
        const std::size_t place = tex.find("] at (", at);
        double x = 0, y = 0;
        std::sscanf(tex.c_str() + place, "] at (%lf,%lf)", &x, &y);
        const std::size_t open = tex.find(") {", place) + 3;
        const std::size_t close = tex.find("};\n", open);
        const double per_cm = 800 / width_cm;
        texts.push_back({static_cast<int>(std::lround(x * per_cm)), static_cast<int>(std::lround(-y * per_cm)) - ascent,
                         tex.substr(open, close - open), {}});
        at = close;
    }
    return texts;
}

// What the kit's draw_text inks for these texts on a blank page, and the
// boxes of that ink, each made `wider` by that part of its width to the right.
struct TextInk {
    Mask ink;
    Mask boxes;
};

TextInk draw_texts(const std::vector<Text>& texts, double wider = 0) {
    TextInk result;
    for (const Text& t : texts) {
        raster::clear_page();
        raster::draw_text(t.x, t.y, "%s", t.text.c_str());
        raster::ScreenLock lock;
        int left = 800, top = 600, right = -1, bottom = -1;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                if (raster::get_pixel(x, y) == raster::palette.colours[0]) {
                    result.ink.set(x, y);
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        right += static_cast<int>((right - left + 1) * wider);
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) result.boxes.set(x, y);
    }
    raster::clear_page();
    return result;
}

struct Counts {
    int compared = 0;
    std::vector<std::string> faults;  // the first few
    void fault(const std::string& what) {
        if (faults.size() < 5) faults.push_back(what);
    }
};

std::string at(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// The rightmost column of `image` with ink (for `dark`) in the rows top ..
// bottom and the columns left .. right; -1 for none.
template <class Dark>
int rightmost_ink(const Image& image, int left, int top, int right, int bottom, Dark dark) {
    for (int x = std::min(right, 799); x >= std::max(left, 0); --x)
        for (int y = std::max(top, 0); y <= std::min(bottom, 599); ++y)
            if (dark(image.at(x, y))) return x;
    return -1;
}

// Each text of the rendered SVG against the PNG: its ink must end within a
// pixel of where the kit's does, looked for in the box of the kit's ink made
// wider by a few glyphs (another renderer's own advances ran a line some
// pixels short or long), up to other ink of the PNG.
void check_text_ends(const std::string& name, const Image& png, const Image& whole, const std::vector<Text>& texts) {
    constexpr int SLACK = 30;
    const auto black = [](Rgb c) { return c == BLACK; };
    for (const Text& t : texts) {
        raster::clear_page();
        raster::draw_text(t.x, t.y, "%s", t.text.c_str());
        int left = 800, top = 600, right = -1, bottom = -1;
        {
            raster::ScreenLock lock;
            for (int y = 0; y < 600; ++y)
                for (int x = 0; x < 800; ++x)
                    if (raster::get_pixel(x, y) == raster::palette.colours[0]) {
                        left = std::min(left, x), right = std::max(right, x);
                        top = std::min(top, y), bottom = std::max(bottom, y);
                    }
        }
        if (right < 0) continue;  // blanks only
        EXPECT_EQ(rightmost_ink(png, left, top, right, bottom, black), right) << name << ": \"" << t.text << "\"";
        int limit = right + SLACK;
        for (int x = right + 1; x <= right + SLACK && limit == right + SLACK; ++x)
            if (rightmost_ink(png, x, top, x, bottom, black) == x) limit = std::max(right, x - 2);
        const int in_svg = rightmost_ink(whole, left, top, limit, bottom, inky);
        EXPECT_LE(std::abs(in_svg - right), 1)
            << name << ": \"" << t.text << "\" ends at column " << in_svg << " in the SVG, " << right << " in the PNG";
        // Every glyph but the first and the blanks sits at the kit's pen.
        const std::vector<int> pen = kit_pens(t.text);
        for (std::size_t i = 1; i < t.text.size(); ++i) {
            if (t.text[i] == ' ') continue;
            EXPECT_EQ(t.glyph_x[i], t.x + pen[i]) << name << ": glyph " << i << " of \"" << t.text << "\"";
        }
    }
    raster::clear_page();
}

// `geometry` is the vector picture rendered without its texts, `whole` with
// them; `texts` the kit's ink for the texts it holds, `text_margin` how far
// beyond their boxes its own rendering of them may reach.
Counts compare_with_png(const Image& png, const Image& geometry, const Image& whole, const TextInk& texts,
                        int text_margin) {
    Counts counts;
    const Mask ink = ink_of(png);
    const Mask near_ink = ink.grown(2);
    const Mask near_text = texts.boxes.grown(text_margin);
    Mask geometry_ink;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            if (inky(geometry.at(x, y))) geometry_ink.set(x, y);
    const Mask near_geometry_ink = geometry_ink.grown(1);
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            const Rgb expected = png.at(x, y);
            if (!near_ink.at(x, y)) {
                ++counts.compared;
                if (!close_to(geometry.at(x, y), expected))
                    counts.fault("without texts " + describe(geometry.at(x, y)) + " at " + at(x, y) + ", PNG " + describe(expected));
                if (!near_text.at(x, y) && !close_to(whole.at(x, y), expected))
                    counts.fault("with texts " + describe(whole.at(x, y)) + " at " + at(x, y) + ", PNG " + describe(expected));
            }
            if (geometry_ink.at(x, y) && !near_ink.at(x, y)) counts.fault("ink at " + at(x, y) + " far from the PNG's");
            if (ink.at(x, y) && !texts.ink.at(x, y) && !near_geometry_ink.at(x, y))
                counts.fault("PNG ink at " + at(x, y) + " that no line, disc or text explains");
            if (texts.ink.at(x, y) && !ink.at(x, y)) counts.fault("text ink at " + at(x, y) + " where the PNG has none");
        }
    }
    return counts;
}

std::string report(const Counts& counts) {
    std::string text;
    for (const std::string& f : counts.faults) text += "  " + f + "\n";
    return text;
}

class VectorPages : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(raster::open_display(), raster::DisplayStatus::ready) << SDL_GetError();
        ASSERT_NE(raster::font, nullptr) << "times.ttf must lie in the working directory";
        ascent = raster::text_ascent(raster::font);
    }
    static void TearDownTestSuite() { raster::close_display(); }

    void SetUp() override {
        for (const char* tool : {RSVG_CONVERT, PDFLATEX, PDFTOPPM}) {
            ASSERT_TRUE(tool_there(tool)) << tool << " is missing: scripts/test.sh installs it (librsvg2-bin, "
                                          << "texlive-latex-base, texlive-pictures, poppler-utils)";
        }
        work = make_temporary_directory();
        ASSERT_FALSE(work.empty());
    }
    void TearDown() override { std::system(("rm -rf '" + work + "'").c_str()); }

    // Exports in every format; false on failure.
    bool export_pages() {
        for (const char* format : {"png", "svg", "tikz"}) {
            const std::string directory = work + "/" + format;
            mkdir(directory.c_str(), 0755);
            const PlainRun run = run_plain_with_arguments(EXPORT, {"--format", format, directory}, in_program_dir());
            EXPECT_EQ(run.status, 0) << format << ": " << run.err;
            if (run.status != 0) return false;
        }
        return true;
    }

    // The SVG picture against the PNG one, texts read back; returns its texts.
    std::vector<Text> check_svg(const std::string& name, const std::string& png_path, const std::string& svg_path) {
        Image png;
        EXPECT_TRUE(read_png(png_path, png)) << png_path;
        const std::string svg = read_file(svg_path);
        EXPECT_NE(svg.find("<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\""), std::string::npos) << name;
        EXPECT_NE(svg.find("viewBox=\"0 0 800 600\""), std::string::npos) << name;
        EXPECT_NE(svg.find("<title>"), std::string::npos) << name;
        const std::string bare = work + "/bare.svg";
        write_text_file(bare, without_lines_starting(svg, "<text "));
        std::string why;
        const Image whole = render_svg(svg_path, work + "/whole.png", why);
        const Image geometry = render_svg(bare, work + "/bare.png", why);
        EXPECT_EQ(why, "") << name;
        if (!why.empty() || png.width != 800) return {};
        const std::vector<Text> texts = svg_texts(svg, ascent);
        const Counts counts = compare_with_png(png, geometry, whole, draw_texts(texts), 2);
        EXPECT_TRUE(counts.faults.empty()) << name << " as SVG:\n" << report(counts);
        check_text_ends(name, png, whole, texts);
        EXPECT_GT(counts.compared, 300000) << name << ": fewer than most pixels compared";
        return texts;
    }

    // The TikZ picture against the PNG one; its texts must be those given,
    // at the same places, in the document's own font.
    void check_tikz(const std::string& name, const std::string& png_path, const std::string& tex_path,
                    const std::vector<Text>& texts, double width = 12) {
        Image png;
        EXPECT_TRUE(read_png(png_path, png)) << png_path;
        const std::string tex = read_file(tex_path);
        EXPECT_NE(tex.find("\\begin{tikzpicture}"), std::string::npos) << name;
        EXPECT_EQ(tex.find("\\documentclass"), std::string::npos) << name << ": a picture has no preamble";
        const std::string bare = work + "/bare.tex";
        write_text_file(bare, without_lines_starting(tex, "\\node"));
        mkdir((work + "/whole").c_str(), 0755);
        mkdir((work + "/bare").c_str(), 0755);
        std::string why;
        const Image whole = render_tikz(tex_path, work + "/whole", why, width);
        EXPECT_EQ(why, "") << name;
        const Image geometry = render_tikz(bare, work + "/bare", why, width);
        EXPECT_EQ(why, "") << name;
        if (!why.empty() || png.width != 800) return;
        const std::vector<Text> nodes = tikz_texts(tex, ascent, width);
        ASSERT_EQ(nodes.size(), texts.size()) << name;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(nodes[i].text, texts[i].text) << name;
            EXPECT_EQ(nodes[i].x, texts[i].x) << name << " " << texts[i].text;
            EXPECT_EQ(nodes[i].y, texts[i].y) << name << " " << texts[i].text;
        }
        // The document's font is not the pixels' font: set at the same em,
        // Computer Modern runs up to a sixth wider than Liberation Serif.
        const Counts counts = compare_with_png(png, geometry, whole, draw_texts(texts, 0.2), 4);
        EXPECT_TRUE(counts.faults.empty()) << name << " as TikZ:\n" << report(counts);
    }

    static int ascent;
    std::string work;
};

int VectorPages::ascent = 0;

std::vector<std::string> page_names() {
    std::vector<std::string> names;
    for (int page = 1; page <= 14; ++page) names.push_back("hexagon_steps-" + std::string(page < 10 ? "0" : "") + std::to_string(page));
    for (int page = 1; page <= 3; ++page) names.push_back("octagon_atlas-" + std::to_string(page));
    for (int page = 1; page <= 3; ++page) names.push_back("flip_lattice-" + std::to_string(page));
    return names;
}

// One test per page, so that they run side by side.
class EveryPage : public VectorPages, public ::testing::WithParamInterface<std::string> {};

TEST_P(EveryPage, AsSvgAndTikzDrawsWhatItsPngShows) {
    ASSERT_TRUE(export_pages());
    const std::string name = GetParam();
    const std::string png = work + "/png/" + name + ".png";
    const std::vector<Text> texts = check_svg(name, png, work + "/svg/" + name + ".svg");
    check_tikz(name, png, work + "/tikz/" + name + ".tex", texts);
}

INSTANTIATE_TEST_SUITE_P(Pages, EveryPage, ::testing::ValuesIn(page_names()),
                         [](const ::testing::TestParamInfo<std::string>& page) {
                             std::string name = page.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST_F(VectorPages, TheReadmesPagesAreCurrentAndTextsKeepTheirBlanks) {
    ASSERT_TRUE(export_pages());
    for (const char* shown : {"svg/hexagon_steps-03.svg", "tikz/hexagon_steps-03.tex"}) {
        const std::string name = std::string(shown).substr(std::string(shown).find('/') + 1);
        EXPECT_EQ(read_file(std::string(DOCS_DIR) + "/" + name), read_file(work + "/" + shown))
            << "docs/" << name << " is out of date: page_export --format " << (name.back() == 'g' ? "svg" : "tikz");
    }
    const std::vector<Text> page3 = svg_texts(read_file(work + "/svg/hexagon_steps-03.svg"), ascent);
    ASSERT_FALSE(page3.empty());
    EXPECT_EQ(page3[0].text, "3 ") << "the page number, trailing blank kept";
}

// Figures from the pages' five factors up to the most, in every format.
TEST_F(VectorPages, FiguresOfAnySizeAsSvgAndTikzDrawWhatTheirPngShows) {
    const char* figures[] = {
        "(x((xx)(xx)))",
        "(((xx)(xx))((xx)(xx)))",
        "((x(x(xx)))(((xx)x)((xx)(x(xx)))))",
        "(x(x(x(x(x(x(x(x(x(x(x(x(x(x(x(x(x(x(xx)))))))))))))))))))",
    };
    for (const char* figure : figures) {
        for (const char* format : {"png", "svg", "tikz"}) {
            const std::string file = work + "/figure." + format;
            const PlainRun run = run_plain_with_arguments(EXPORT, {"--figure", figure, "--format", format, file}, in_program_dir());
            EXPECT_EQ(run.status, 0) << figure << " " << format << ": " << run.err;
            EXPECT_EQ(run.out, file + "\n");
        }
        const std::vector<Text> texts = check_svg(figure, work + "/figure.png", work + "/figure.svg");
        EXPECT_FALSE(texts.empty()) << "numbered vertices";
        check_tikz(figure, work + "/figure.png", work + "/figure.tikz", texts);
    }
    // Another width scales the whole picture, texts and all.
    const std::string file = work + "/narrow.tex";
    const PlainRun run = run_plain_with_arguments(
        EXPORT, {"--figure", figures[1], "--format", "tikz", "--width", "6.5", file}, in_program_dir());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(read_file(file).find("\\path[use as bounding box] (0,0) rectangle (6.5,-4.875);"), std::string::npos);
    run_plain_with_arguments(EXPORT, {"--figure", figures[1], "--format", "svg", work + "/figure.svg"}, in_program_dir());
    run_plain_with_arguments(EXPORT, {"--figure", figures[1], work + "/figure.png"}, in_program_dir());
    check_tikz("--width 6.5", work + "/figure.png", file, check_svg(figures[1], work + "/figure.png", work + "/figure.svg"), 6.5);
}

// The other families' figures, and all of them on one page, go through the
// same recording: each as SVG and TikZ draws what its PNG shows.
TEST_F(VectorPages, FamilyFiguresAsSvgAndTikzDrawWhatTheirPngShows) {
    const std::vector<std::vector<std::string>> requests = {
        {"--figure", "((x(xx))((xx)(x(xx))))", "--family", "all"},
        {"--figure", "UUDUDDUD", "--from", "dyck_path", "--family", "matching"},
        {"--figure", "3 1 2 4", "--from", "permutation", "--family", "permutation"},
        {"--figure", "(x((xx)(xx)))", "--family", "parse-tree"},
    };
    for (const std::vector<std::string>& request : requests) {
        for (const char* format : {"png", "svg", "tikz"}) {
            const std::string file = work + "/family." + format;
            std::vector<std::string> arguments = request;
            arguments.insert(arguments.end(), {"--format", format, file});
            const PlainRun run = run_plain_with_arguments(EXPORT, arguments, in_program_dir());
            ASSERT_EQ(run.status, 0) << request.back() << " " << format << ": " << run.err;
            EXPECT_EQ(run.out, file + "\n");
        }
        const std::vector<Text> texts = check_svg(request[1], work + "/family.png", work + "/family.svg");
        check_tikz(request[1], work + "/family.png", work + "/family.tikz", texts);
    }
}

}  // namespace

namespace {

// A figure's SVG read back: its vertices in the order of their markers, and
// its triangles by fill colour, each as its three vertex numbers.
struct FigureShapes {
    std::vector<std::pair<int, int>> vertices;
    std::map<std::string, std::set<std::set<int>>> triangles;
};

FigureShapes figure_shapes(const std::string& svg) {
    FigureShapes shapes;
    const std::size_t markers = svg.find("stroke-linecap=\"round\" d=\"");
    if (markers == std::string::npos) return shapes;
    const char* p = svg.c_str() + markers + std::strlen("stroke-linecap=\"round\" d=\"");
    int x = 0, y = 0, read = 0;
    while (std::sscanf(p, "M%d %dh0%n", &x, &y, &read) == 2) {
        shapes.vertices.push_back({x, y});
        p += read;
    }
    const auto vertex_at = [&](int vx, int vy) {
        for (std::size_t i = 0; i < shapes.vertices.size(); ++i)
            if (shapes.vertices[i] == std::make_pair(vx, vy)) return static_cast<int>(i);
        return -1;
    };
    std::size_t at = 0;
    while ((at = svg.find("<path fill=\"#", at)) != std::string::npos) {
        const std::string colour = svg.substr(at + 12, 7);
        const char* q = svg.c_str() + svg.find("d=\"", at) + 3;
        int c[6];
        while (std::sscanf(q, "M%d %d %d %d %d %dZ%n", &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &read) == 6) {
            shapes.triangles[colour].insert({vertex_at(c[0], c[1]), vertex_at(c[2], c[3]), vertex_at(c[4], c[5])});
            q += read;
        }
        at += 1;
    }
    return shapes;
}

const char* const FILL_HEX[7] = {"#000000", "#fa0000", "#00fa00", "#0000fa", "#fafa00", "#fa00fa", "#00fafa"};

std::string export_figure(const std::vector<std::string>& arguments, int& status, std::string& err) {
    const std::string file = "/tmp/vector-pages-figure-" + std::to_string(getpid()) + ".svg";
    std::vector<std::string> all = arguments;
    all.push_back(file);
    const PlainRun run = run_plain_with_arguments(EXPORT, all, in_program_dir());
    status = run.status;
    err = run.err;
    const std::string svg = read_file(file);
    std::remove(file.c_str());
    return svg;
}

// The triangles of a figure are those of its bracketing's reduction, in its
// order of colours, which repeat from the seventh triangle on.
TEST(Figures, HoldTheReductionsTrianglesInTheirColourOrder) {
    struct Case {
        const char* bracketing;
        int vertices;
        std::vector<std::set<int>> triangles;  // in reduction order
    };
    std::vector<std::set<int>> fan;  // (x(x(...(xx)...))): each group's triangle closes at vertex 0
    for (int k = 1; k <= 19; ++k) fan.push_back({20 - k, 21 - k, 0});
    const Case cases[] = {
        {"(x((xx)(xx)))", 6, {{2, 3, 4}, {4, 5, 0}, {2, 4, 0}, {1, 2, 0}}},  // as hexagon_steps' page 3
        {"(xx)", 3, {{1, 2, 0}}},
        {"(x(x(x(x(x(x(x(x(x(x(x(x(x(x(x(x(x(x(xx)))))))))))))))))))", 21, fan},
    };
    for (const Case& c : cases) {
        int status = 0;
        std::string err;
        const std::string svg = export_figure({"--figure", c.bracketing, "--format", "svg"}, status, err);
        ASSERT_EQ(status, 0) << c.bracketing << ": " << err;
        const FigureShapes shapes = figure_shapes(svg);
        EXPECT_EQ(shapes.vertices.size(), static_cast<std::size_t>(c.vertices)) << c.bracketing;
        std::map<std::string, std::set<std::set<int>>> expected;
        for (std::size_t k = 0; k < c.triangles.size(); ++k) expected[FILL_HEX[k % 6 + 1]].insert(c.triangles[k]);
        EXPECT_EQ(shapes.triangles, expected) << c.bracketing;
        EXPECT_NE(svg.find("<title>" + std::string(c.bracketing) + "</title>"), std::string::npos);
        const std::vector<std::string> texts = text_contents(svg);
        EXPECT_NE(std::find(texts.begin(), texts.end(), std::to_string(c.vertices - 1)), texts.end()) << "numbered";
    }
    int status = 0;
    std::string err;
    const std::string bare = export_figure({"--figure", "(x((xx)(xx)))", "--no-numbers", "--format", "svg"}, status, err);
    EXPECT_EQ(status, 0) << err;
    EXPECT_EQ(bare.find("<text"), std::string::npos) << "--no-numbers";
    EXPECT_EQ(figure_shapes(bare).vertices.size(), 6u);
}

// A bracketing it cannot draw, or arguments it does not take: a message on
// standard error, status 2, and no file.
TEST(Figures, RefuseWhatTheyCannotDrawSayingWhere) {
    struct Case {
        std::vector<std::string> arguments;
        std::string says;
    };
    const std::string drawn = "page_export: cannot draw the bracketing ";
    const Case cases[] = {
        {{"--figure", "(x((xx)(xx))"}, drawn + "'(x((xx)(xx))': unbalanced at character 1\n"},
        {{"--figure", "(x((xx)(xx))))"}, drawn + "'(x((xx)(xx))))': text after the whole product at character 14\n"},
        {{"--figure", "(xxx)"}, drawn + "'(xxx)': a third operand in a group at character 4\n"},
        {{"--figure", "(x+x)"}, drawn + "'(x+x)': not a bracket or a letter at character 3\n"},
        {{"--figure", "x"}, drawn + "'x': a figure needs 2 to 20 factors, not 1\n"},
        {{"--figure", "(x(x(x(x(x(x(x(x(x(x(x(x(x(x(x(x(x(x(x(xx))))))))))))))))))))"}, "more than 20 factors at character 39"},
        {{"--figure", "(xx)", "--format", "pdf"}, "page_export: unknown format (png, svg or tikz) 'pdf'\nusage: "},
        {{"--figure", "(xx)", "--format", "svg", "--width", "9"}, "page_export: only --format tikz takes '--width'\nusage: "},
        {{"--figure", "(xx)", "--format", "tikz", "--width", "0.5"}, "not a width in cm from 1 to 100 '0.5'\nusage: "},
        {{"--figure", "(xx)", "--format", "tikz", "--width", "12cm"}, "not a width in cm from 1 to 100 '12cm'\nusage: "},
        {{"--figure", "(xx)", "--format", "tikz", "--width", "0x10"}, "not a width in cm from 1 to 100 '0x10'\nusage: "},
        {{"--figure", "(xx)", "--format", "tikz", "--width", "1e1"}, "not a width in cm from 1 to 100 '1e1'\nusage: "},
        {{"--figure", "(xx)", "--format", "tikz", "--width", "0.99"}, "not a width in cm from 1 to 100 '0.99'\nusage: "},
        {{"--figure", "(xx)", "--format", "tikz", "--width", "100.01"}, "not a width in cm from 1 to 100 '100.01'\nusage: "},
        // Every option once: none is taken silently over another.
        {{"--figure", "(xx)", "--format", "svg", "--format", "tikz"},
         "page_export: --format given twice, the second time as 'tikz'\nusage: "},
        {{"--figure", "(xx)", "--format", "tikz", "--width", "5", "--width", "6"},
         "page_export: --width given twice, the second time as '6'\nusage: "},
        {{"--figure", "(xx)", "--figure", "(x(xx))"}, "page_export: --figure given twice\nusage: "},
        {{"--figure", "(xx)", "--no-numbers", "--no-numbers"}, "page_export: --no-numbers given twice\nusage: "},
        // 100,000 characters: only a window around the fault is quoted.
        {{"--figure", std::string(99990, '(') + "x" + std::string(9, ')')},
         drawn + "'" + std::string(50, '(') + "...' (100000 characters): more than 20 factors at character 20\n"},
        {{"--figure", "(x" + std::string(99995, ' ') + "+x)"},
         drawn + "'..." + std::string(30, ' ') + "+x)' (100000 characters): not a bracket or a letter at character 99998\n"},
    };
    for (const Case& c : cases) {
        int status = 0;
        std::string err;
        const std::string svg = export_figure(c.arguments, status, err);
        EXPECT_EQ(status, 2) << c.arguments[1].substr(0, 80);
        EXPECT_NE(err.find(c.says), std::string::npos) << err.substr(0, 400);
        EXPECT_LT(err.size(), 3000u) << "a line and the usage, not the argument again";
        EXPECT_EQ(svg, "") << "no file";
    }
    const PlainRun run = run_plain_with_arguments(EXPORT, {"--format"}, in_program_dir());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.rfind("page_export: a value is missing after '--format'\nusage: ", 0), 0u) << run.err;
}

// The ends of the range of widths are taken, and give that width.
TEST(Figures, TakeTheWidthsAtTheEndsOfTheRange) {
    struct Case {
        const char* width;
        const char* line_width;  // the picture's lines scale with it
    };
    const Case cases[] = {{"1", "line width=0.0013cm"}, {"100", "line width=0.125cm"}, {"12", "line width=0.015cm"}};
    for (const Case& c : cases) {
        const std::string file = "/tmp/vector-pages-width-" + std::to_string(getpid()) + ".tex";
        const PlainRun run = run_plain_with_arguments(
            EXPORT, {"--figure", "(x(xx))", "--format", "tikz", "--width", c.width, file}, in_program_dir());
        EXPECT_EQ(run.status, 0) << c.width << ": " << run.err;
        EXPECT_NE(read_file(file).find(c.line_width), std::string::npos) << c.width;
        std::remove(file.c_str());
    }
}

}  // namespace
