// hexagon_steps in a real X window, driven with real key presses.
#include "window_fixture.h"

#include <array>
#include <sstream>

namespace {

using namespace testing_support;

// Starts the program in an X window, sends it keys, clicks and close requests, and judges each
// page from a captured image. page_complaint compares a capture with the expected fills, vertex
// markers and text positions and returns the first mismatch in words. expect_page hands that check
// to wait_for_page together with the capture of the page before, so a test has to pass the image
// it got last into its next call.
constexpr Point VERTICES[6] = {{300, 113}, {200, 113}, {150, 199}, {199, 286}, {300, 286}, {350, 200}};

using Triangles = std::array<std::array<int, 3>, 4>;
// A convex hexagon has 14 triangulations, one per page. The order inside a row matters as well:
// the triangle at index k must have the colour FILLS[k + 1]. The numbers index VERTICES, so page 1
// is the fan of triangles that all meet in vertex 0.
const Triangles PAGES[14] = {
    {{{4, 5, 0}, {3, 4, 0}, {2, 3, 0}, {1, 2, 0}}}, {{{3, 4, 5}, {3, 5, 0}, {2, 3, 0}, {1, 2, 0}}},
    {{{2, 3, 4}, {4, 5, 0}, {2, 4, 0}, {1, 2, 0}}}, {{{3, 4, 5}, {2, 3, 5}, {2, 5, 0}, {1, 2, 0}}},
    {{{2, 3, 4}, {2, 4, 5}, {2, 5, 0}, {1, 2, 0}}}, {{{1, 2, 3}, {4, 5, 0}, {3, 4, 0}, {1, 3, 0}}},
    {{{1, 2, 3}, {3, 4, 5}, {3, 5, 0}, {1, 3, 0}}}, {{{2, 3, 4}, {4, 5, 0}, {1, 2, 4}, {1, 4, 0}}},
    {{{1, 2, 3}, {4, 5, 0}, {1, 3, 4}, {1, 4, 0}}}, {{{3, 4, 5}, {2, 3, 5}, {1, 2, 5}, {1, 5, 0}}},
    {{{2, 3, 4}, {2, 4, 5}, {1, 2, 5}, {1, 5, 0}}}, {{{1, 2, 3}, {3, 4, 5}, {1, 3, 5}, {1, 5, 0}}},
    {{{2, 3, 4}, {1, 2, 4}, {1, 4, 5}, {1, 5, 0}}}, {{{1, 2, 3}, {1, 3, 4}, {1, 4, 5}, {1, 5, 0}}},
};

// Integer division drops the fraction, which still leaves a point well inside the triangle. For
// {4, 5, 0} this gives x = 950 / 3 = 316 and y = 599 / 3 = 199.
Point centroid(const std::array<int, 3>& t) {
    return {(VERTICES[t[0]].x + VERTICES[t[1]].x + VERTICES[t[2]].x) / 3,
            (VERTICES[t[0]].y + VERTICES[t[1]].y + VERTICES[t[2]].y) / 3};
}

// Empty when the capture shows page `page` (1-based) in every respect checked.
std::string page_complaint(const Image& shot, int page) {
    std::ostringstream why;
    // The page number is not checked here, so callers must keep it within 1 to 14.
    const Triangles& triangles = PAGES[page - 1];
    for (int k = 0; k < 4; ++k) {
        const Point c = centroid(triangles[static_cast<std::size_t>(k)]);
        if (shot.at(c.x, c.y) != FILLS[k + 1]) {
            why << "triangle " << k + 1 << " at its centroid (" << c.x << "," << c.y << ") is "
                << describe(shot.at(c.x, c.y)) << ", not " << describe(FILLS[k + 1]);
            return why.str();
        }
    }
    for (int i = 0; i < 6; ++i) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                if ((dx == -2 || dx == 2) && (dy == -2 || dy == 2)) continue;  // a radius-2 disc has no corners
                if (shot.at(VERTICES[i].x + dx, VERTICES[i].y + dy) != BLACK) {
                    why << "marker of vertex " << i << " not ink at offset (" << dx << "," << dy << ")";
                    return why.str();
                }
            }
    }
    struct Text { int x, y; const char* item; };
    std::vector<Text> texts = {{10, 20, "page number"}};
    for (int i = 0; i < 13; ++i) texts.push_back({10 + 20 * i, 60, "bracketing character"});
    for (int i = 0; i < 13; ++i) texts.push_back({100 + 30 * i, 350, "initial token"});
    // Each reduction replaces four tokens by one, so the 13 initial tokens shrink by three per
    // row: 10, 7, 4, 1.
    const int lengths[4] = {10, 7, 4, 1};
    for (int k = 0; k < 4; ++k) {
        texts.push_back({3, 400 + 20 * k, "triangle of a reduction"});
        for (int j = 0; j < lengths[k]; ++j) texts.push_back({100 + 50 * j, 400 + 20 * k, "token after a reduction"});
    }
    // In the order of VERTICES, each label is shifted from its vertex: vertex 0 at (300, 113) has
    // its number at (280, 88).
    const Point labels[6] = {{280, 88}, {180, 103}, {130, 189}, {209, 276}, {310, 276}, {360, 175}};
    for (const Point& l : labels) texts.push_back({l.x, l.y, "vertex number"});
    for (const Text& t : texts) {
        if (!ink_in_box(shot, t.x, t.y, 10, 24)) {
            why << "no " << t.item << " at (" << t.x << "," << t.y << ")";
            return why.str();
        }
    }
    // Nothing right of the widest reduction row or below the last one.
    if (ink_in_box(shot, 600, 380, 200, 220) || ink_in_box(shot, 0, 490, 800, 110)) return "ink where no text belongs";
    return "";
}

class HexagonSteps : public WindowTest {
protected:
    Image expect_page(const Image& previous, int page) {
        return wait_for_page(previous, [page](const Image& shot) { return page_complaint(shot, page); },
                             "page " + std::to_string(page));
    }
};

TEST_F(HexagonSteps, FourteenPagesOneKeyEach) {
    start("hexagon_steps");
    Image shown;
    for (int page = 1; page <= 14; ++page) {
        shown = expect_page(shown, page);
        // expect_page returns an image and cannot end the test itself, so a failure has to be
        // looked up here before more keys are sent.
        if (HasFailure()) return;
        if (page == 3) save(shown, "hexagon_steps-page-3.png");
        ASSERT_TRUE(still_running(program)) << "ended on page " << page;
        x->press_key(live_window());
    }
    EXPECT_EQ(wait_exit(program), 0);
}

TEST_F(HexagonSteps, CloseRequestTurnsThePageAndTheWindowStays) {
    start("hexagon_steps");
    Image shown = expect_page({}, 1);
    x->press_key(live_window());
    shown = expect_page(shown, 2);
    x->press_key(live_window());
    shown = expect_page(shown, 3);
    x->request_close(live_window());
    shown = expect_page(shown, 4);
    ASSERT_TRUE(x->window_exists(live_window()));
    ASSERT_TRUE(still_running(program));
    // Two keys and one close request have led to page 4. From here close requests alone must turn
    // every page.
    for (int page = 5; page <= 14; ++page) {
        x->request_close(live_window());
        shown = expect_page(shown, page);
        if (HasFailure()) return;
    }
    x->request_close(live_window());
    EXPECT_EQ(wait_exit(program), 0) << "the close request after the last page ends the program";
}

TEST_F(HexagonSteps, MouseAndKeyReleasesEndNoWait) {
    start("hexagon_steps");
    Image shown = expect_page({}, 1);
    for (int page = 2; page <= 4; ++page) {
        // If the click also turned a page, the key after it would go one page too far and the
        // expected page would not stay on show.
        x->move_and_click(live_window());
        x->press_key(live_window());  // press and release: one page, not two
        shown = expect_page(shown, page);
        if (HasFailure()) return;
    }
}

TEST_F(HexagonSteps, KeysPressedWhileDrawingAreQueued) {
    start("hexagon_steps");
    Image shown = expect_page({}, 1);
    // Nothing is awaited between the presses. Twelve of them lead from page 1 to page 13 only if
    // none is lost.
    for (int k = 0; k < 12; ++k) x->press_key(live_window());
    shown = expect_page(shown, 13);
    ASSERT_TRUE(still_running(program));
    // One press brings up page 14 and the other ends the program.
    x->press_key(live_window());
    x->press_key(live_window());
    EXPECT_EQ(wait_exit(program), 0);
}

}  // namespace
