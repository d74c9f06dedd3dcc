#include "figure_page.h"

#include "families.h"
#include "figure.h"

#include <cstdio>
#include <cstring>

namespace {

// The polygon fills the page but for its numbers: those of the top vertices
// stand 25 px above them, those on the left 20 px to the left.
constexpr figure::Frame FIGURE = {400, 300, 250};
constexpr int MARKER_RADIUS = 2;
// Another family's figure fills the page but for a margin; all of them share
// it in a grid.
constexpr figure::Box FAMILY_PAGE = {40, 40, 720, 520};
constexpr figure::Box FAMILIES_PAGE = {0, 0, 800, 600};

}  // namespace

bool read_figure(const char* text, const char* from, const char* family, bool numbered, FigureRequest& figure) {
    figure.position = 0;
    figure.what = from != nullptr ? from : "bracketing";
    figure.all_families = family != nullptr && std::strcmp(family, "all") == 0;
    figure.family = figure::FamilyFigure::polygon;
    if (family != nullptr && !figure.all_families && !figure::family_figure_of_name(family, figure.family)) {
        std::snprintf(figure.problem, sizeof figure.problem,
                      "--family takes polygon, parse-tree, binary-tree, dyck-path, matching, permutation, plane-tree or "
                      "all, not '%.24s'",
                      family);
        return false;
    }
    bracket::Family value_family = bracket::Family::bracketing;
    if (from != nullptr && !bracket::family_of_name(from, value_family)) {
        std::snprintf(figure.problem, sizeof figure.problem,
                      "--from takes bracketing, diagonals, binary_tree, dyck_path, matching, permutation or "
                      "plane_tree, not '%.24s'",
                      from);
        return false;
    }
    const bracket::FamilyReading reading = bracket::read_family(value_family, text);
    if (!reading.ok) {
        figure.position = reading.position;
        std::snprintf(figure.problem, sizeof figure.problem, "%s at character %d", reading.problem, reading.position);
        return false;
    }
    if (reading.shape.factors < LEAST_FIGURE_FACTORS) {
        std::snprintf(figure.problem, sizeof figure.problem, "a figure needs %d to %d factors, not %d",
                      LEAST_FIGURE_FACTORS, bracket::MAX_FACTORS, reading.shape.factors);
        return false;
    }
    figure.shape = reading.shape;
    bracket::spell(figure.shape, figure.text);
    figure.numbered = numbered;
    figure.problem[0] = 0;
    return true;
}

void draw_figure_page(const FigureRequest& request) {
    if (request.all_families) {
        figure::draw_all_family_figures(request.shape, FAMILIES_PAGE);
    } else if (request.family == figure::FamilyFigure::polygon) {
        figure::draw_bracketing(request.shape, FIGURE, {MARKER_RADIUS, request.numbered});
    } else {
        figure::draw_family_figure(request.shape, request.family, FAMILY_PAGE);
    }
}
