// triangulation_explorer on pages of other sizes than 800 x 600: where its
// parts go, how large its polygon and its text are, and that a click finds
// what the page drew there.
#include "bracket_core.h"
#include "explorer.h"
#include "explorer_layout.h"
#include "explorer_pages.h"
#include "raster_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using explorer::Box;
using explorer::Command;
using explorer::Sheet;

// A page's size, and whether it has its column of controls (else the web
// page shows them as buttons) and a least text size.
struct Size {
    int width, height;
    bool column = true;
    int least_text = 0;
};
// A small window, the start, a laptop's, two projectors' and a 4K one, a
// window taller than wide; a phone's canvas at three device pixels to one,
// upright and held across, and at one.
const Size SIZES[] = {{640, 480},  {800, 600},   {1000, 700},  {1024, 768},
                      {1280, 720}, {1920, 1080}, {3840, 2160}, {600, 900},
                      {1170, 1396, false, 36}, {1740, 1054, false, 36}, {390, 465, false, 12}};

std::string name_of(Size s) {
    return std::to_string(s.width) + " x " + std::to_string(s.height) + (s.column ? "" : " with page buttons");
}

Sheet sheet_of(Size s) { return explorer::sheet_for(s.width, s.height, s.column, s.least_text); }

explorer::State state_of(Size s) {
    explorer::State state = explorer::start_state();
    state.page_buttons = !s.column;
    state.least_text = s.least_text;
    explorer::apply_input(state, {Command::resize, false, s.width, s.height});
    return state;
}

bool overlap(const Box& a, const Box& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The polygon's box, with room for its vertex numbers, which stand left of
// the left half's vertices, right of the others, above the top ones and
// level with the rest (on the 800 x 600 page: 20 px left, two digits right,
// 25 above, 12 below).
Box polygon_box(const Sheet& sheet, int factors) {
    const figure::PolygonLayout p = explorer::step_layout(sheet, factors);
    const int n = bracket::vertices_of(factors);
    int left = p.corners.x[0], right = left, top = p.corners.y[0], bottom = top;
    for (int i = 1; i < n; ++i) {
        left = std::min(left, p.corners.x[i]);
        right = std::max(right, p.corners.x[i]);
        top = std::min(top, p.corners.y[i]);
        bottom = std::max(bottom, p.corners.y[i]);
    }
    const int l = explorer::scaled(sheet, 20), r = explorer::scaled(sheet, 30), t = explorer::scaled(sheet, 25),
              b = explorer::scaled(sheet, 12);
    return {left - l, top - t, right - left + l + r, bottom - top + t + b};
}

// The controls within the page, apart, right of the figures (or none where
// the web page shows them); the figures' box and the step view's polygon
// between the bracket rows and the hint; the bracket rows of twelve factors
// on the page; no text under the least size.
TEST(ExplorerSheets, EveryPartStaysOnItsPageAtEverySize) {
    for (const Size size : SIZES) {
        const Sheet sheet = sheet_of(size);
        const std::string where = name_of(size);
        EXPECT_GE(explorer::small_text_pixels(sheet), size.least_text) << where;
        EXPECT_GE(explorer::text_pixels(sheet), explorer::small_text_pixels(sheet)) << where;
        const Box figures = explorer::families_box(sheet);
        const int hint_y = explorer::hint_at(sheet).y;
        EXPECT_LE(hint_y + explorer::text_pixels(sheet), size.height) << where;
        EXPECT_LE(figures.y + figures.h, hint_y) << where;
        EXPECT_LE(figures.x + figures.w, explorer::panel_x(sheet)) << where;
        std::vector<Box> boxes;
        for (const explorer::Control& c : explorer::CONTROLS) {
            const Box b = explorer::control_box(sheet, c);
            if (!size.column) {
                EXPECT_EQ(explorer::control_at(sheet, b.x + b.w / 2, b.y + b.h / 2), Command::none) << where;
                continue;
            }
            EXPECT_GE(b.x, explorer::panel_x(sheet)) << where << ", " << c.label;
            EXPECT_LE(b.x + b.w, size.width) << where << ", " << c.label;
            EXPECT_LE(b.y + b.h, hint_y) << where << ", " << c.label;
            EXPECT_EQ(explorer::control_at(sheet, b.x + b.w / 2, b.y + b.h / 2), c.command) << where << ", " << c.label;
            for (const Box& other : boxes) EXPECT_FALSE(overlap(b, other)) << where << ", " << c.label;
            boxes.push_back(b);
        }
        for (int factors = explorer::FEWEST_FACTORS; factors <= explorer::MOST_FACTORS; ++factors) {
            const Box p = polygon_box(sheet, factors);
            const explorer::StepPlaces places = explorer::step_places(sheet, factors);
            const std::string of = where + ", " + std::to_string(factors) + " factors";
            EXPECT_GE(p.x, 0) << of;
            EXPECT_GE(p.y, explorer::scaled(sheet, 100)) << of << ": under the bracket rows";
            EXPECT_LE(p.y + p.h, hint_y) << of;
            EXPECT_LE(p.x + p.w, size.width) << of;
            EXPECT_TRUE(p.x + p.w <= places.note.x || p.y + p.h <= places.note.y) << of << ": beside or above the note";
            // The rows under the polygon, or beside it in the note's column.
            EXPECT_TRUE(places.rows.y >= p.y + p.h || places.rows.x >= p.x + p.w) << of;
            // The rows of steps, a line each, above the hint.
            EXPECT_LE(places.rows.y + explorer::scaled(sheet, explorer::ROW_STEP) * (factors - 1), hint_y) << of;
            // The bracket rows' last character, a bracket, on the page.
            const explorer::StepColumns& c = places.columns;
            const int last = c.text_x + factors * c.operand_pitch + (2 * factors - 3) * c.bracket_pitch;
            EXPECT_LE(explorer::scaled(sheet, last) + explorer::text_pixels(sheet) / 2, size.width) << of;
        }
    }
}

class ExplorerSheetPages : public raster_testing::RasterTest {};

// Rows from the first to the last with ink between columns left and right
// (the column of controls), between rows top and bottom of the page.
int inked_rows(int top, int bottom, int right, int left = 0) {
    int first = -1, last = -1;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (raster::get_pixel(x, y) != raster::palette.colours[0]) continue;
            if (first < 0) first = y;
            last = y;
            break;
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

// On a 1920 x 1080 projector the polygon takes most of the page's height
// and the text is large: measured on the page drawn, the title's ink.
TEST_F(ExplorerSheetPages, OnAProjectorThePolygonFillsTheHeightAndTheTextIsLarge) {
    use_page(1920, 1080);
    const Sheet sheet = explorer::sheet_for(1920, 1080);
    for (int factors = explorer::FEWEST_FACTORS; factors <= explorer::MOST_FACTORS; ++factors) {
        const figure::PolygonLayout p = explorer::step_layout(sheet, factors);
        int top = 1080, bottom = 0;
        for (int i = 0; i < bracket::vertices_of(factors); ++i) {
            top = std::min(top, p.corners.y[i]);
            bottom = std::max(bottom, p.corners.y[i]);
        }
        EXPECT_GE(bottom - top, 1080 * 60 / 100) << factors << " factors";
    }
    explorer::State s = explorer::start_state();
    ASSERT_TRUE(explorer::apply_input(s, {Command::resize, false, 1920, 1080}));
    raster::clear_page();
    explorer::draw_page(s);
    // "5 factors: bracketing 1 of 14, ...": from the tops of "b" and "k" to
    // the foot of "g", about 0.9 of the text's size, which is to be at
    // least 20 px.
    const int size = explorer::text_pixels(sheet);
    EXPECT_GE(size, 20);
    const int title = inked_rows(0, explorer::scaled(sheet, 30), explorer::panel_x(sheet));
    EXPECT_GE(title, size * 8 / 10) << "the title's ink is " << title << " rows high";
}

// On a phone's canvas (three device pixels to one) the text is at least 12
// CSS px, the side names and two-digit operands too: the title's ink, and
// the ink of the operands row of twelve factors.
TEST_F(ExplorerSheetPages, OnAPhoneNoTextIsUnderTwelveCssPixels) {
    const Size phone = {1170, 1396, false, 36};
    use_page(phone.width, phone.height);
    explorer::State s = state_of(phone);
    const Sheet sheet = explorer::sheet_of(s);
    raster::clear_page();
    explorer::draw_page(s);
    EXPECT_GE(inked_rows(0, explorer::scaled(sheet, 30), phone.width), 36 * 8 / 10);
    while (s.factors < explorer::MOST_FACTORS) explorer::apply_input(s, {Command::more_factors, false, 0, 0});
    raster::clear_page();
    explorer::draw_page(s);
    // "( 1 ( 2 ... ( 10 ( 11 12 ) ) ...": from "10" on, a digit's ink, at
    // least 0.6 of the size (its left edge: ten brackets and nine operands).
    const explorer::StepColumns& c = explorer::step_places(sheet, s.factors).columns;
    const int ten = explorer::scaled(sheet, c.text_x + 10 * c.bracket_pitch + 9 * c.operand_pitch);
    const int operands = inked_rows(explorer::scaled(sheet, 58), explorer::scaled(sheet, 84), phone.width, ten);
    EXPECT_GE(operands, 36 * 6 / 10) << "the two-digit operands' ink is " << operands << " rows high";
}

// Every diagonal of a bracketing, clicked at its middle on a page of any
// size, is the one that flips.
TEST(ExplorerSheets, AClickOnADiagonalFlipsItAtEverySize) {
    constexpr int FACTORS = 6;
    constexpr std::int32_t RANK = 17;
    for (const Size size : SIZES) {
        const Sheet sheet = sheet_of(size);
        const figure::PolygonLayout p = explorer::step_layout(sheet, FACTORS);
        const bracket::Triangulation t = bracket::triangulation_of(bracket::unrank(FACTORS, RANK));
        for (int a = 0; a < bracket::vertices_of(FACTORS); ++a) {
            for (int c = a + 2; c < bracket::vertices_of(FACTORS); ++c) {
                if (!bracket::has_diagonal(t, {a, c})) continue;
                explorer::State s = state_of(size);
                while (s.factors < FACTORS) explorer::apply_input(s, {Command::more_factors, false, 0, 0});
                s.rank = RANK;
                std::int32_t flipped = 0;
                explorer::Rewrite rewrite{};
                ASSERT_TRUE(explorer::flip_rewrite(FACTORS, RANK, {a, c}, flipped, rewrite));
                const int x = (p.corners.x[a] + p.corners.x[c]) / 2, y = (p.corners.y[a] + p.corners.y[c]) / 2;
                EXPECT_TRUE(explorer::apply_input(s, {Command::none, true, x, y}));
                EXPECT_EQ(s.rank, flipped) << name_of(size) << ": diagonal (" << a << " " << c << ") at " << x << ","
                                           << y;
            }
        }
    }
}

}  // namespace

namespace {

// A bracketing typed and entered: opened at its first step when it is one
// of 2 to 12 factors, else the line stays open and says where it goes wrong.
TEST(ExplorerTyping, ABracketingTypedOpensOrIsAnsweredWithWhereItGoesWrong) {
    struct Case {
        const char* typed;
        const char* opens;  // its spelling in x, or null when refused
        int wrong_at;       // 1-based, 0: not at a character
    };
    const Case cases[] = {
        {"((ab)c)", "((xx)x)", 0},
        {"(x(xx))", "(x(xx))", 0},
        {"( (a b) (c d) )", "((xx)(xx))", 0},
        {"(ab)", "(xx)", 0},
        {"(((((((((((ab)c)d)e)f)g)h)i)j)k)l)", "(((((((((((xx)x)x)x)x)x)x)x)x)x)x)", 0},
        {"(ab)c)", nullptr, 5},
        {"((ab)c", nullptr, 1},  // the bracket never closed
        {"(a(bc)", nullptr, 1},
        {"a", nullptr, 0},
        {"((((((((((((ab)c)d)e)f)g)h)i)j)k)l)m)", nullptr, 0},
    };
    for (const Case& c : cases) {
        explorer::State s = explorer::start_state();
        ASSERT_TRUE(explorer::apply_input(s, {Command::type_bracketing, false, 0, 0}));
        // Typed after a slip taken back, as a person types.
        explorer::apply_input(s, {Command::typed_key, false, 'q', 0});
        explorer::apply_input(s, {Command::typed_key, false, explorer::TYPED_BACK, 0});
        for (const char* k = c.typed; *k != '\0'; ++k) explorer::apply_input(s, {Command::typed_key, false, *k, 0});
        EXPECT_TRUE(explorer::apply_input(s, {Command::typed_key, false, explorer::TYPED_ENTER, 0}));
        if (c.opens == nullptr) {
            EXPECT_TRUE(s.typing) << c.typed;
            ASSERT_NE(s.typed_problem, nullptr) << c.typed;
            EXPECT_EQ(s.typed_wrong_at, c.wrong_at) << c.typed << ": " << s.typed_problem;
            EXPECT_EQ(s.factors, explorer::START_FACTORS) << c.typed;
            EXPECT_EQ(s.rank, 0) << c.typed;
            continue;
        }
        EXPECT_FALSE(s.typing) << c.typed;
        char spelt[bracket::MAX_TEXT + 1];
        bracket::spell(bracket::unrank(s.factors, s.rank), spelt);
        EXPECT_STREQ(spelt, c.opens) << c.typed;
        EXPECT_EQ(s.step, 0) << c.typed << ": opened at its first step";
        EXPECT_EQ(s.view, explorer::View::step);
    }
}

// While the line is open every key is the line's: Escape closes it (and
// does not end the program), and a script's "type" word types the next.
TEST(ExplorerTyping, EscapeClosesTheLineAndScriptsTypeTheWordAfterType) {
    explorer::State s = explorer::start_state();
    explorer::apply_input(s, {Command::type_bracketing, false, 0, 0});
    explorer::apply_input(s, {Command::typed_key, false, 's', 0});
    EXPECT_EQ(s.view, explorer::View::step) << "s typed, not the steps view's key";
    EXPECT_EQ(s.typed_length, 1);
    explorer::apply_input(s, {Command::quit, false, 0, 0});
    EXPECT_FALSE(s.typing);
    EXPECT_FALSE(s.quit);

    explorer::Input inputs[16];
    int bad = 0;
    ASSERT_EQ(explorer::parse_script("type (a(bc)) right", inputs, 16, bad), 10);
    s = explorer::start_state();
    for (int k = 0; k < 10; ++k) explorer::apply_input(s, inputs[k]);
    char spelt[bracket::MAX_TEXT + 1];
    bracket::spell(bracket::unrank(s.factors, s.rank), spelt);
    EXPECT_STREQ(spelt, "(x(xx))");
    EXPECT_EQ(s.step, 1) << "the Right after it";
}

}  // namespace
