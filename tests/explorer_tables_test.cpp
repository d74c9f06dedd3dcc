// triangulation_explorer's tables: the command table against the keys,
// the script words, the controls and the help page made from it, and the
// layout of the column of controls for any count of them.
#include "raster_fixture.h"

#include "display.h"
#include "explorer.h"
#include "explorer_commands.h"
#include "explorer_keys.h"
#include "explorer_layout.h"
#include "explorer_pages.h"
#include "family_figures.h"

#include <SDL.h>

#include <set>
#include <string>
#include <vector>

namespace {

using explorer::Box;
using explorer::Command;
using explorer::CommandRow;

std::string box_text(const Box& b) {
    return std::to_string(b.x) + "," + std::to_string(b.y) + " " + std::to_string(b.w) + "x" + std::to_string(b.h);
}

bool overlap(const Box& a, const Box& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Twelve controls make the column the explorer has always had: 30 px boxes
// of 84, 6 px apart from y 44 at x 712; so do thirteen and fourteen, for
// which that column has room.
TEST(ExplorerControlLayout, UpToFourteenControlsKeepTheColumnsBoxes) {
    for (int count : {12, 13, 14}) {
        for (int place = 0; place < count; ++place) {
            const Box b = explorer::control_box(place, count);
            const Box column{712, 44 + 36 * place, 84, 30};
            EXPECT_TRUE(b.x == column.x && b.y == column.y && b.w == column.w && b.h == column.h)
                << count << " controls, place " << place << ": " << box_text(b);
        }
    }
}

// Any count the panel is said to hold: every box inside the panel and above
// the hint's line, tall enough for a label, none over another, and the places
// read down a column, then down the next.
TEST(ExplorerControlLayout, AnyCountUpToTheMostFitsThePanelWithoutOverlap) {
    ASSERT_GE(explorer::CONTROL_MOST, 20) << "room for the views and modes to come";
    for (int count = 1; count <= explorer::CONTROL_MOST; ++count) {
        std::vector<Box> boxes;
        for (int place = 0; place < count; ++place) {
            const Box b = explorer::control_box(place, count);
            const std::string where = std::to_string(count) + " controls, place " + std::to_string(place) + ": " + box_text(b);
            EXPECT_GE(b.x, explorer::PANEL_X) << where;
            EXPECT_LE(b.x + b.w, raster::SCREEN_WIDTH) << where;
            EXPECT_GE(b.y, explorer::CONTROL_TOP) << where;
            EXPECT_LE(b.y + b.h, explorer::HINT_Y) << where;
            EXPECT_GE(b.h, explorer::CONTROL_LABEL_H + 1) << where;
            EXPECT_GE(b.w, 36) << where;
            if (!boxes.empty()) {
                const Box& before = boxes.back();
                EXPECT_TRUE(b.y > before.y ? b.x == before.x : b.x > before.x) << where;
            }
            for (const Box& other : boxes) EXPECT_FALSE(overlap(b, other)) << where << " over " << box_text(other);
            boxes.push_back(b);
        }
    }
}

// The controls come from the table: one for each row with a label, in its
// place, with its command.
TEST(ExplorerCommandTable, EveryLabelledRowIsAControlInItsPlace) {
    int labelled = 0;
    for (int r = 0; r < explorer::COMMAND_ROWS; ++r) {
        const CommandRow& row = explorer::COMMANDS[r];
        if (row.label == nullptr) continue;
        ++labelled;
        ASSERT_LT(row.place, explorer::CONTROLS.count) << row.label;
        const explorer::Control& c = explorer::CONTROLS.controls[row.place];
        EXPECT_STREQ(c.label, row.label);
        EXPECT_EQ(c.command, row.command) << row.label;
        const Box b = explorer::control_box(row.place, explorer::CONTROLS.count);
        EXPECT_EQ(box_text(c.box), box_text(b)) << row.label;
        EXPECT_EQ(explorer::control_at(explorer::START_SHEET, b.x + b.w / 2, b.y + b.h / 2), row.command) << row.label;
    }
    EXPECT_EQ(labelled, explorer::CONTROLS.count);
    const std::vector<std::string> column = {"Step -",  "Step +",    "Page -",  "Page +", "Size -", "Size +",
                                             "Steps", "Atlas", "Lattice", "Classes", "Back",   "Help",
                                             "Families", "Target", "Path", "Farthest", "Full", "Colours"};
    std::vector<std::string> labels;
    for (const explorer::Control& c : explorer::CONTROLS) labels.push_back(c.label);
    EXPECT_EQ(labels, column) << "the column's order, top to bottom";
}

// Each key and character of a row gives its command, whichever the other of
// the pair is; a character decides before a key; a word of a row reads as
// its command in a script. No key, character or word belongs to two rows.
TEST(ExplorerCommandTable, KeysCharactersAndWordsGiveTheirRowsCommand) {
    std::set<int> keys, characters;
    std::set<std::string> words;
    for (int r = 0; r < explorer::COMMAND_ROWS; ++r) {
        const CommandRow& row = explorer::COMMANDS[r];
        for (int key : row.keys) {
            if (key == 0) continue;
            EXPECT_TRUE(keys.insert(key).second) << "key " << key << " in two rows";
            EXPECT_EQ(explorer::command_of_key(key, 0), row.command) << "key " << key;
        }
        for (const char* c = row.characters; *c != '\0'; ++c) {
            EXPECT_TRUE(characters.insert(*c).second) << "character " << *c << " in two rows";
            // Typed on whatever key the layout has it, even one of another row's.
            for (int sym : {0, static_cast<int>(SDLK_F1), static_cast<int>(SDLK_ESCAPE), static_cast<int>(SDLK_RIGHT)}) {
                EXPECT_EQ(explorer::command_of_key(sym, *c), row.command) << "character " << *c << ", key " << sym;
            }
        }
        for (const char* w : row.words) {
            if (w == nullptr) continue;
            EXPECT_TRUE(words.insert(w).second) << "word " << w << " in two rows";
            explorer::Input input[1];
            int bad = 0;
            ASSERT_EQ(explorer::parse_script(w, input, 1, bad), 1) << w;
            EXPECT_FALSE(input[0].click) << w;
            EXPECT_EQ(input[0].command, row.command) << w;
        }
        const bool reachable = row.keys[0] != 0 || row.characters[0] != '\0' || row.label != nullptr;
        EXPECT_EQ(reachable, row.command != Command::none) << "row " << r;
        EXPECT_EQ(row.words[0] != nullptr, row.command != Command::none) << "row " << r;
    }
    EXPECT_EQ(explorer::command_of_key(SDLK_F1, 'x'), Command::none);
    EXPECT_EQ(explorer::command_of_key(SDLK_F1, 0), Command::none);
}

class ExplorerHelpPage : public raster_testing::RasterTest {};

// The help page: the table's lines, 30 px apart from y 50, in its order.
TEST_F(ExplorerHelpPage, DrawsEveryLineOfTheTableInItsOrder) {
    std::vector<std::string> lines;
    for (int k = 0; explorer::help_line(k) != nullptr; ++k) lines.push_back(explorer::help_line(k));
    ASSERT_EQ(lines.size(), 17u);
    EXPECT_EQ(lines.front(), "Right, Down, Space: next step of the reduction");
    EXPECT_EQ(lines[10], "Click a figure: open it in the steps");
    EXPECT_EQ(lines.back(), "?: this page and back; Escape: quit");

    explorer::State s = explorer::start_state();
    explorer::apply_input(s, {Command::help, false, 0, 0});
    ASSERT_EQ(s.view, explorer::View::help);
    raster::clear_page();
    explorer::draw_page(s);
    const std::uint32_t ink = raster::palette.colours[0];
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const int top = 50 + 30 * static_cast<int>(k);
        int inked = 0;
        for (int y = top; y < top + 30; ++y)
            for (int x = 0; x < explorer::PANEL_X; ++x) inked += raster::get_pixel(x, y) == ink ? 1 : 0;
        EXPECT_GT(inked, 4 * static_cast<int>(lines[k].size())) << "line " << k << ": " << lines[k];
    }
    int below = 0;
    for (int y = 50 + 30 * static_cast<int>(lines.size()); y < explorer::HINT_Y; ++y)
        for (int x = 0; x < explorer::PANEL_X; ++x) below += raster::get_pixel(x, y) == ink ? 1 : 0;
    EXPECT_EQ(below, 0) << "nothing under the last line but the hint";
}

// The families view: the bracketing of the step view in every family, its
// keys stepping the reduction as the step view's do, every family showing
// the products of the steps taken in their colours, and a click on a
// diagonal of its polygon flipping it.
TEST_F(ExplorerHelpPage, TheFamiliesViewStepsAndFlipsTheBracketingInEveryFamily) {
    explorer::State s = explorer::start_state();
    while (s.factors < 8) explorer::apply_input(s, {Command::more_factors, false, 0, 0});
    ASSERT_TRUE(explorer::apply_input(s, {Command::show_families, false, 0, 0}));
    EXPECT_EQ(s.view, explorer::View::families);
    EXPECT_EQ(explorer::command_of_key(0, 'f'), Command::show_families);
    ASSERT_EQ(s.step, 0);
    for (int step = 0; step <= 7; ++step) {
        raster::clear_page();
        explorer::draw_page(s);
        expect_guards_untouched();
        // Seven products: colour k from the k-th step on (the seventh takes
        // the first colour again).
        for (int slot = 1; slot <= 6; ++slot) {
            EXPECT_EQ(pixels_of(raster::palette.colours[slot]).empty(), step < slot) << "step " << step << ", colour " << slot;
        }
        if (step < 7) {
            ASSERT_TRUE(explorer::apply_input(s, {Command::next_step, false, 0, 0}));
        }
    }
    ASSERT_TRUE(explorer::apply_input(s, {Command::next_step, false, 0, 0}));
    EXPECT_EQ(s.rank, 1) << "after the last step, the next bracketing";
    ASSERT_TRUE(explorer::apply_input(s, {Command::next_page, false, 0, 0}));
    EXPECT_EQ(s.rank, 2);

    // A click on the middle of a diagonal of the polygon's figure.
    const figure::Box cell = figure::family_cell(explorer::FAMILIES_BOX, figure::FamilyFigure::polygon);
    const figure::PolygonLayout layout = figure::family_polygon_layout(8, cell);
    const bracket::Triangulation t = bracket::triangulation_of(bracket::unrank(8, s.rank));
    bracket::Chord d{-1, -1};
    for (int a = 0; a < 9 && d.low < 0; ++a) {
        for (int b = a + 2; b < 9 && d.low < 0; ++b) {
            if (bracket::has_diagonal(t, {a, b})) d = {a, b};
        }
    }
    const int mx = (layout.corners.x[d.low] + layout.corners.x[d.high]) / 2;
    const int my = (layout.corners.y[d.low] + layout.corners.y[d.high]) / 2;
    const std::int32_t before = s.rank;
    ASSERT_TRUE(explorer::apply_input(s, {Command::none, true, mx, my})) << "a click on diagonal " << d.low << "-" << d.high;
    EXPECT_NE(s.rank, before);
    EXPECT_EQ(s.view, explorer::View::families);
    EXPECT_FALSE(bracket::has_diagonal(bracket::triangulation_of(bracket::unrank(8, s.rank)), d));
    ASSERT_TRUE(explorer::apply_input(s, {Command::undo, false, 0, 0}));
    EXPECT_EQ(s.rank, before) << "undo as in the step view";
    EXPECT_FALSE(explorer::apply_input(s, {Command::none, true, 600, 500})) << "a click off the polygon";
}

// In the families view a click on an inner edge of a tree flips the
// diagonal it stands for, as a click on that diagonal does; the page then
// draws the new diagonal thick and rings the two products the flip rotated,
// which the same bracketing reached without a flip does not show.
TEST_F(ExplorerHelpPage, AClickOnATreeEdgeRotatesThereAndThePageShowsTheChange) {
    const figure::Box page = explorer::FAMILIES_BOX;
    for (const figure::FamilyFigure tree : {figure::FamilyFigure::parse_tree, figure::FamilyFigure::binary_tree}) {
        explorer::State s = explorer::start_state();
        while (s.factors < 7) explorer::apply_input(s, {Command::more_factors, false, 0, 0});
        explorer::apply_input(s, {Command::show_families, false, 0, 0});
        for (int k = 0; k < 30; ++k) explorer::apply_input(s, {Command::next_page, false, 0, 0});
        const bracket::Shape before = bracket::unrank(7, s.rank);
        const figure::Box cell = figure::family_cell(page, tree);
        int hx = -1, hy = -1;
        bracket::Chord d{};
        for (int y = cell.y; y < cell.y + cell.h && hx < 0; ++y)
            for (int x = cell.x; x < cell.x + cell.w && hx < 0; ++x)
                if (figure::tree_edge_at(before, tree, cell, x, y, d)) hx = x, hy = y;
        ASSERT_GE(hx, 0) << figure::family_figure_name(tree);
        const bracket::Flip flip = bracket::flip_diagonal(bracket::triangulation_of(before), d);
        ASSERT_TRUE(flip.applies);
        ASSERT_TRUE(explorer::apply_input(s, {Command::none, true, hx, hy}));
        EXPECT_EQ(s.rank, bracket::rank_of(bracket::shape_of(flip.result))) << figure::family_figure_name(tree);
        raster::clear_page();
        explorer::draw_page(s);
        const auto flipped = pixels_of(raster::palette.colours[0]);
        explorer::State plain = explorer::start_state();
        while (plain.factors < 7) explorer::apply_input(plain, {Command::more_factors, false, 0, 0});
        explorer::apply_input(plain, {Command::show_families, false, 0, 0});
        plain.rank = s.rank;
        plain.step = s.step;
        raster::clear_page();
        explorer::draw_page(plain);
        const auto unflipped = pixels_of(raster::palette.colours[0]);
        EXPECT_GT(flipped.size(), unflipped.size() + 100) << "rings, the thick diagonal and the note";
        ASSERT_TRUE(explorer::apply_input(s, {Command::undo, false, 0, 0}));
        EXPECT_EQ(bracket::unrank(7, s.rank), before);
    }
}

}  // namespace
