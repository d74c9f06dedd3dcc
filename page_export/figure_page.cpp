#include "figure_page.h"

#include "display.h"
#include "families.h"
#include "figure.h"

#include <cstdio>
#include <cstring>

namespace {

// On the 800 x 600 page: the polygon fills the page but for its numbers:
// those of the top vertices stand 25 px above them, those on the left 20 px
// to the left. Another family's figure fills the page but for a margin; all
// of them share it in a grid. A page of another size (--size) has these
// lengths in proportion, as large as both its sides allow, centred.
constexpr int PAGE_W = 800, PAGE_H = 600;
constexpr int FIGURE_RADIUS = 250;
constexpr int MARKER_RADIUS = 2;
constexpr int FAMILY_MARGIN = 40;

// Per mille of the 800 x 600 page's lengths.
int scale_of(int width, int height) {
    const int across = width * 1000 / PAGE_W, down = height * 1000 / PAGE_H;
    return across < down ? across : down;
}

int scaled(int length, int scale) { return (length * scale + 500) / 1000; }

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

void draw_figure_page(const FigureRequest& request, int width, int height) {
    const int scale = scale_of(width, height);
    const int text = scaled(raster::FONT_SIZE, scale);
    raster::use_text_size(text);
    if (request.all_families) {
        figure::draw_all_family_figures(request.shape, {0, 0, width, height});
    } else if (request.family == figure::FamilyFigure::polygon) {
        const figure::Frame frame = {width / 2, height / 2, scaled(FIGURE_RADIUS, scale)};
        const int marker = scaled(MARKER_RADIUS, scale);
        figure::draw_bracketing(request.shape, frame, {marker < MARKER_RADIUS ? MARKER_RADIUS : marker, request.numbered, text});
    } else {
        const int margin = scaled(FAMILY_MARGIN, scale);
        figure::draw_family_figure(request.shape, request.family, {margin, margin, width - 2 * margin, height - 2 * margin});
    }
    raster::use_text_size(raster::FONT_SIZE);
}
