#include "figure_page.h"

#include "figure.h"

#include <cstdio>

namespace {

// The polygon fills the page but for its numbers: those of the top vertices
// stand 25 px above them, those on the left 20 px to the left.
constexpr figure::Frame FIGURE = {400, 300, 250};
constexpr int MARKER_RADIUS = 2;

}  // namespace

bool read_figure(const char* text, bool numbered, FigureRequest& figure) {
    const bracket::ParsedShape parsed = bracket::parse_shape(text);
    figure.position = parsed.ok ? 0 : parsed.position;
    if (!parsed.ok) {
        std::snprintf(figure.problem, sizeof figure.problem, "%s at character %d", parsed.problem, parsed.position);
        return false;
    }
    if (parsed.shape.factors < LEAST_FIGURE_FACTORS) {
        std::snprintf(figure.problem, sizeof figure.problem, "a figure needs %d to %d factors, not %d",
                      LEAST_FIGURE_FACTORS, bracket::MAX_FACTORS, parsed.shape.factors);
        return false;
    }
    figure.shape = parsed.shape;
    bracket::spell(figure.shape, figure.text);
    figure.numbered = numbered;
    figure.problem[0] = 0;
    return true;
}

void draw_figure_page(const FigureRequest& request) {
    figure::draw_bracketing(request.shape, FIGURE, {MARKER_RADIUS, request.numbered});
}
