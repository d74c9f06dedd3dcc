/*
 * Draws one bracketing as any of seven figures inside a box, one colour to a product, and turns a
 * click on a tree's edge into a polygon diagonal. Products go by preorder place, except in the
 * polygon, which works by reduction step. groups_of gives the trees each product's extent and
 * operands, while path_of gives the Dyck path, matching and plane tree their paired U and D steps.
 * draw_family_figure translates steps into colours by place, then calls one drawing function. The
 * trees' layout is separate from their drawing, so that tree_edge_at measures against the same
 * places.
 */
#include "family_figures.h"

#include "display.h"
#include "figure_hits.h"
#include "rasterisers.h"

#include <cstring>
#include <initializer_list>

namespace figure {

namespace {

// The order must be that of the FamilyFigure enumerators: family_figure_name indexes this table
// with the enumerator, and family_figure_of_name casts the index back.
constexpr const char* NAMES[FAMILY_FIGURE_COUNT] = {"polygon",     "parse-tree", "binary-tree", "dyck-path",
                                                    "matching",    "permutation", "plane-tree"};

// Slot 0 stays apart from the fills: colour_slot gives 1 and up for any index from 0.
std::uint32_t ink() { return raster::palette.colours[0]; }

// A product not reduced yet, in the colours of a figure part way through.
constexpr int NOT_YET = -1;

// A part of the product at preorder place p: a dot of its colour in an ink
// ring, hollow when the product is not reduced yet; a second ring around it
// when a flip has just rotated the product.
void mark(int x, int y, int radius, const ProductColours& colours, int p) {
    // Each disc paints over the middle of the one before, so the larger come first. With radius 5
    // the discs are 9, 7, 6 and 5: a ring of ink, a gap of background, the ink outline, then the
    // fill.
    if (colours.ringed[p]) {
        raster::draw_disc(x, y, radius + 4, ink());
        raster::draw_disc(x, y, radius + 2, raster::palette.background);
    }
    const int index = colours.index[p];
    raster::draw_disc(x, y, radius + 1, ink());
    // NOT_YET has to be caught before colour_slot, which would turn -1 into slot 0, the ink.
    raster::draw_disc(x, y, radius,
                      index == NOT_YET ? raster::palette.background : raster::palette.colours[colour_slot(index)]);
}

int smaller(int a, int b) { return a < b ? a : b; }
int larger(int a, int b) { return a > b ? a : b; }

// The dots' radius for parts `pitch` pixels apart: a third of the pitch,
// from 2 to 7 pixels.
int dot_radius(int pitch) { return larger(2, smaller(7, pitch / 3)); }

// Where the i-th of `count` evenly spaced places falls in [from, to].
int spread(int i, int count, int from, int to) { return count <= 1 ? (from + to) / 2 : from + i * (to - from) / (count - 1); }

// What the trees need of each group, by preorder place.
struct Groups {
    int count;  // products: factors - 1
    // Factors the group spans, at least 2, as a single factor gets no group.
    int size[bracket::MAX_FACTORS];
    // Factors in the left operand; the right one begins at factor first + left.
    int left[bracket::MAX_FACTORS];
    int first[bracket::MAX_FACTORS];  // factor
    int depth[bracket::MAX_FACTORS];
    int left_child[bracket::MAX_FACTORS];   // preorder place of the left operand's group, or -1 for a factor
    int right_child[bracket::MAX_FACTORS];  // and of the right operand's
};

// Takes the next preorder place from `at` before going into the operands, so a parent's place is
// smaller than its children's. The left operand must come first, because shape.left is read in
// that order. For a(bc), place 0 gets size 3, left 1 and left child -1; place 1 gets first 2, size
// 2 and depth 1.
int survey(const bracket::Shape& shape, int size, int first, int depth, int& at, Groups& g) {
    if (size == 1) return -1;
    const int p = at++;
    const int left = shape.left[p];
    g.size[p] = size;
    g.left[p] = left;
    g.first[p] = first;
    g.depth[p] = depth;
    g.left_child[p] = survey(shape, left, first, depth + 1, at, g);
    g.right_child[p] = survey(shape, size - left, first + left, depth + 1, at, g);
    return p;
}

Groups groups_of(const bracket::Shape& shape) {
    Groups g{};
    g.count = shape.factors - 1;
    int at = 0;
    // Factors count from 1. A shape of one factor returns at once and leaves no groups.
    survey(shape, shape.factors, 1, 0, at, g);
    return g;
}

struct Area {
    int left, top, right, bottom;  // inclusive, inside the margin
};

Area inside(const Box& box, int margin) {
    // The right and bottom edges are inclusive, hence the - 1: x 10, w 100 and margin 5 give left
    // 15 and right 104.
    return {box.x + margin, box.y + margin, box.x + box.w - 1 - margin, box.y + box.h - 1 - margin};
}

// ---------------------------------------------------------------------------

// Where a tree's figure puts the node of each product (by preorder place),
// and how large its dots are.
struct TreeLayout {
    Groups g;
    // Pixel centres, set for the places below g.count.
    int x[bracket::MAX_FACTORS], y[bracket::MAX_FACTORS];
    int radius;
};

// The parse tree: a factor at its column on the lowest row, a group between
// its operands, on the row of its depth.
struct ParseTreeLayout {
    TreeLayout nodes;
    // `deepest` is the row of the factors, one below the deepest group's; it is 0 when there is a
    // single factor.
    int leaves, deepest;
    Area area;
    int leaf_x(int factor) const { return spread(factor - 1, leaves, area.left, area.right); }
    int bottom() const { return spread(deepest, deepest + 1, area.top, area.bottom); }
};

ParseTreeLayout parse_tree_layout(const bracket::Shape& shape, const Box& box) {
    ParseTreeLayout t{};
    TreeLayout& n = t.nodes;
    n.g = groups_of(shape);
    const Groups& g = n.g;
    t.leaves = shape.factors;
    for (int p = 0; p < g.count; ++p) t.deepest = larger(t.deepest, g.depth[p] + 1);
    // The tighter of the column and row pitch sets the radius. It must be known before the area,
    // whose margin depends on it.
    n.radius = dot_radius(smaller(box.w / larger(1, t.leaves), box.h / (t.deepest + 1)));
    t.area = inside(box, n.radius + 2);
    // Children have larger places than their parent, so counting down finds the x of both operands
    // already set.
    for (int p = g.count - 1; p >= 0; --p) {
        const int lx = g.left_child[p] < 0 ? t.leaf_x(g.first[p]) : n.x[g.left_child[p]];
        const int rx = g.right_child[p] < 0 ? t.leaf_x(g.first[p] + g.left[p]) : n.x[g.right_child[p]];
        // With factors at columns 10, 50 and 90, a(bc) puts the inner group at (50 + 90) / 2 = 70
        // and the whole product at (10 + 70) / 2 = 40.
        n.x[p] = (lx + rx) / 2;
        n.y[p] = spread(g.depth[p], t.deepest + 1, t.area.top, t.area.bottom);
    }
    return t;
}

void draw_parse_tree(const bracket::Shape& shape, const Box& box, const ProductColours& colours) {
    const ParseTreeLayout t = parse_tree_layout(shape, box);
    const TreeLayout& n = t.nodes;
    const Groups& g = n.g;
    const int bottom = t.bottom();
    // The edges go first, so that the dots drawn afterwards cover their ends.
    for (int p = 0; p < g.count; ++p) {
        const int children[2] = {g.left_child[p], g.right_child[p]};
        // The factor each operand begins with, which is the whole operand when it has no group;
        // only then is it used.
        const int factors[2] = {g.first[p], g.first[p] + g.left[p]};
        for (int c = 0; c < 2; ++c) {
            const int cx = children[c] < 0 ? t.leaf_x(factors[c]) : n.x[children[c]];
            const int cy = children[c] < 0 ? bottom : n.y[children[c]];
            raster::draw_line(n.x[p], n.y[p], cx, cy, ink());
        }
    }
    for (int factor = 1; factor <= t.leaves; ++factor) raster::draw_disc(t.leaf_x(factor), bottom, smaller(n.radius, 3), ink());
    for (int p = 0; p < g.count; ++p) mark(n.x[p], n.y[p], n.radius, colours, p);
}

// The binary tree: a node's column is its number in order (left operand,
// product, right operand), its row its depth.
TreeLayout binary_tree_layout(const bracket::Shape& shape, const Box& box) {
    TreeLayout n{};
    n.g = groups_of(shape);
    const Groups& g = n.g;
    // One factor makes no node, and the division by g.count below needs at least one.
    if (g.count == 0) return n;
    int deepest = 0;
    for (int p = 0; p < g.count; ++p) deepest = larger(deepest, g.depth[p]);
    n.radius = dot_radius(smaller(box.w / g.count, box.h / (deepest + 1)));
    const Area a = inside(box, n.radius + 2);
    int order[bracket::MAX_FACTORS];
    int numbered = 0;
    // The lambda is handed itself as `self` so that it can recurse. It numbers the left operand's
    // groups before p and the right operand's after: (ab)c gives the inner group 0 and the root 1,
    // so the child stands to the left of the root.
    const auto number = [&](auto&& self, int p) -> void {
        if (p < 0) return;
        self(self, g.left_child[p]);
        order[p] = numbered++;
        self(self, g.right_child[p]);
    };
    number(number, 0);
    for (int p = 0; p < g.count; ++p) {
        n.x[p] = spread(order[p], g.count, a.left, a.right);
        n.y[p] = spread(g.depth[p], deepest + 1, a.top, a.bottom);
    }
    return n;
}

void draw_binary_tree(const bracket::Shape& shape, const Box& box, const ProductColours& colours) {
    if (shape.factors < 2) {
        raster::draw_disc(box.x + box.w / 2, box.y + box.h / 2, 2, ink());  // the empty tree
        return;
    }
    const TreeLayout n = binary_tree_layout(shape, box);
    const Groups& g = n.g;
    for (int p = 0; p < g.count; ++p) {
        for (int child : {g.left_child[p], g.right_child[p]}) {
            // An operand of -1 is a single factor, which has no node in this tree.
            if (child >= 0) raster::draw_line(n.x[p], n.y[p], n.x[child], n.y[child], ink());
        }
    }
    for (int p = 0; p < g.count; ++p) mark(n.x[p], n.y[p], n.radius, colours, p);
}

// The path's steps, U as true, and for each U step its product's preorder
// place (the k-th U is the k-th group of the preorder) and its D's step.
struct Path {
    int steps;
    bool up[2 * bracket::MAX_FACTORS];
    int product[2 * bracket::MAX_FACTORS];  // of a U step and of the D that closes it
    // The step at the other end of the pair: the D of a U, and the U of a D.
    int partner[2 * bracket::MAX_FACTORS];
    // The greatest height reached, counted in steps.
    int highest;
};

Path path_of(const bracket::Shape& shape) {
    Path path{};
    path.steps = bracket::dyck_path_steps(shape, path.up);
    // A stack of the U steps still waiting for their D.
    int open[2 * bracket::MAX_FACTORS];
    int depth = 0, ups = 0;
    for (int k = 0; k < path.steps; ++k) {
        if (path.up[k]) {
            path.product[k] = ups++;
            open[depth++] = k;
            path.highest = larger(path.highest, depth);
        } else {
            // A D closes the latest U still open, which relies on the path never going below its
            // start. For UUDD the products come out as 0, 1, 1, 0, the partners as 3, 2, 1, 0 and
            // the highest as 2.
            const int u = open[--depth];
            path.partner[u] = k;
            path.partner[k] = u;
            path.product[k] = path.product[u];
        }
    }
    return path;
}

void draw_dyck_path(const bracket::Shape& shape, const Box& box, const ProductColours& colours) {
    const Path path = path_of(shape);
    // An empty path counts as one step here, because the unit is found by dividing by the steps.
    // Only its base line is drawn, one unit long.
    const int steps = larger(1, path.steps);
    const int r = dot_radius(box.w / (steps + 1));
    const Area a = inside(box, r + 2);
    // Steps at 45 degrees: one unit across and one up or down, the unit as
    // large as the box allows both ways.
    const int unit = larger(1, smaller((a.right - a.left) / steps, (a.bottom - a.top) / larger(1, path.highest)));
    // Centres the range both ways. For an area from (10, 10) to (110, 70), 6 steps and height 2,
    // the unit is the smaller of 16 and 30, x0 is (120 - 96) / 2 = 12 and y0 is (80 + 32) / 2 =
    // 56, which puts the peak at y = 24.
    const int x0 = (a.left + a.right - unit * steps) / 2;
    const int y0 = (a.top + a.bottom + unit * path.highest) / 2;
    raster::draw_line(x0, y0, x0 + unit * steps, y0, ink());
    int height = 0;
    for (int k = 0; k < path.steps; ++k) {
        const int next = height + (path.up[k] ? 1 : -1);
        raster::draw_line(x0 + unit * k, y0 - unit * height, x0 + unit * (k + 1), y0 - unit * next, ink());
        height = next;
    }
    // A second walk for the dots, so that no later line runs over one.
    height = 0;
    for (int k = 0; k < path.steps; ++k) {
        const int next = height + (path.up[k] ? 1 : -1);
        // The dot sits at the middle of its step. The sum height + next is twice the mean height,
        // so it is multiplied by the unit before being halved. A U and its D carry the same
        // product and so the same colour.
        mark(x0 + unit * k + unit / 2, y0 - (unit * (height + next)) / 2, smaller(r, larger(2, unit / 4)), colours,
             path.product[k]);
        height = next;
    }
}

void draw_matching(const bracket::Shape& shape, const Box& box, const ProductColours& colours) {
    const Path path = path_of(shape);
    const int points = path.steps;
    if (points == 0) {
        raster::draw_disc(box.x + box.w / 2, box.y + box.h / 2, 2, ink());
        return;
    }
    const int r = dot_radius(box.w / (points + 1));
    const Area a = inside(box, r + 2);
    const auto point_x = [&](int k) { return spread(k, points, a.left, a.right); };
    // Half circles, all flattened alike when the widest would not fit the
    // height.
    const int widest = point_x(points - 1) - point_x(0);
    const int baseline = a.bottom;
    const int room = a.bottom - a.top;
    constexpr int SEGMENTS = 24;
    // Half circles from a table of one quadrant's sines, in thousandths.
    constexpr int SINE[SEGMENTS + 1] = {0,   131, 259, 383, 500, 609, 707, 793, 866, 924, 966, 991, 1000,
                                        991, 966, 924, 866, 793, 707, 609, 500, 383, 259, 131, 0};
    // Step s stands at 7.5 * s degrees. The cosines run from 1000 to -1000 and are subtracted from
    // cx below, so an arc starts at its left foot.
    constexpr int COSINE[SEGMENTS + 1] = {1000,  991,  966,  924,  866,  793,  707,  609,  500,
                                          383,   259,  131,  0,    -131, -259, -383, -500, -609,
                                          -707,  -793, -866, -924, -966, -991, -1000};
    for (int k = 0; k < points; ++k) raster::draw_disc(point_x(k), baseline, smaller(r, 3), ink());
    for (int k = 0; k < points; ++k) {
        // Each arc is drawn once, from its U step; the D is found through the partner.
        if (!path.up[k]) continue;
        const int from = point_x(k), to = point_x(path.partner[k]);
        const int cx = (from + to) / 2, half = (to - from) / 2;
        // The arc's height: half its width when the widest half circle fits, otherwise scaled so
        // that the widest just fills the room. With widest 400 and room 100, an arc 200 wide rises
        // 100 * 200 / 400 = 50 instead of 100.
        const long lift = 2L * half <= 0 ? 0
                          : widest / 2 <= room ? half
                                               : static_cast<long>(room) * (to - from) / widest;
        int px = from, py = baseline;
        for (int s = 1; s <= SEGMENTS; ++s) {
            // The multiplication is done in long and comes before the division by 1000, which
            // would otherwise round the sines and cosines away.
            const int qx = cx - static_cast<int>(static_cast<long>(half) * COSINE[s] / 1000);
            const int qy = baseline - static_cast<int>(lift * SINE[s] / 1000);
            raster::draw_line(px, py, qx, qy, ink());
            px = qx;
            py = qy;
        }
        // The dot sits at the top of its arc, drawn after the arc's own segments.
        mark(cx, baseline - static_cast<int>(lift), smaller(r, 5), colours, path.product[k]);
    }
}

void draw_permutation(const bracket::Shape& shape, const Box& box, const ProductColours& colours) {
    const int n = shape.factors - 1;
    if (n == 0) {
        raster::draw_disc(box.x + box.w / 2, box.y + box.h / 2, 2, ink());
        return;
    }
    int values[bracket::MAX_FACTORS];
    bracket::permutation_values(shape, values);
    const Area a = inside(box, 2);
    // The cells are square, so the tighter direction decides, and the grid is then centred in the
    // area. A cell has at least 2 pixels.
    const int cell = larger(2, smaller((a.right - a.left) / n, (a.bottom - a.top) / n));
    const int x0 = (a.left + a.right - cell * n) / 2, y0 = (a.top + a.bottom - cell * n) / 2;
    for (int k = 0; k <= n; ++k) {
        raster::draw_line(x0 + cell * k, y0, x0 + cell * k, y0 + cell * n, ink());
        raster::draw_line(x0, y0 + cell * k, x0 + cell * n, y0 + cell * k, ink());
    }
    // Place k (from the left) holds the value values[k] (from the bottom),
    // and is the k-th product of the preorder.
    const int r = larger(1, smaller(7, cell / 3));
    for (int k = 0; k < n; ++k) {
        // Rows on the screen count downwards, so value n lands in the top row, 0, and value 1 in
        // the lowest, n - 1.
        mark(x0 + cell * k + cell / 2, y0 + cell * (n - values[k]) + cell / 2, r, colours, k);
    }
}

void draw_plane_tree(const bracket::Shape& shape, const Box& box, const ProductColours& colours) {
    const Path path = path_of(shape);
    // Node 0 the root, node k + 1 the one the k-th U step goes down to.
    const int nodes = path.steps / 2 + 1;
    // Indexed by node. The root has parent -1 and no product, so product[0] is not set and must
    // not be read.
    int parent[bracket::MAX_FACTORS + 1], depth[bracket::MAX_FACTORS + 1], product[bracket::MAX_FACTORS + 1];
    int first_child[bracket::MAX_FACTORS + 1], last_child[bracket::MAX_FACTORS + 1];
    int order[bracket::MAX_FACTORS + 1];  // the node's place among the leaves, for a leaf
    // `at` is the node the walk stands on, and `made` the number the next new node gets.
    int at = 0, made = 1, leaves = 0, deepest = 0;
    parent[0] = -1;
    depth[0] = 0;
    for (int v = 0; v < nodes; ++v) first_child[v] = last_child[v] = -1;
    // A U makes a new last child of the current node and goes down to it; a D climbs back to the
    // parent. UDUD gives the root two children, UUDD a chain of two nodes below it.
    for (int k = 0; k < path.steps; ++k) {
        if (path.up[k]) {
            const int v = made++;
            parent[v] = at;
            depth[v] = depth[at] + 1;
            deepest = larger(deepest, depth[v]);
            product[v] = path.product[k];
            if (first_child[at] < 0) first_child[at] = v;
            last_child[at] = v;
            at = v;
        } else {
            at = parent[at];
        }
    }
    // Nodes are numbered in the order the walk meets them, so counting up numbers the leaves from
    // left to right.
    for (int v = 0; v < nodes; ++v) order[v] = first_child[v] < 0 ? leaves++ : -1;
    const int r = dot_radius(smaller(box.w / larger(1, leaves), box.h / (deepest + 1)));
    const Area a = inside(box, r + 2);
    int x[bracket::MAX_FACTORS + 1];
    // Children are made after their parent: from the last node back, every
    // node's children have their places before it.
    for (int v = nodes - 1; v >= 0; --v) {
        // A leaf takes its own column, an inner node the middle between its first and last child:
        // with children at 20, 30 and 80 it stands at 50.
        x[v] = first_child[v] < 0 ? spread(order[v], leaves, a.left, a.right) : (x[first_child[v]] + x[last_child[v]]) / 2;
    }
    const auto y_of = [&](int v) { return spread(depth[v], deepest + 1, a.top, a.bottom); };
    for (int v = 1; v < nodes; ++v) raster::draw_line(x[parent[v]], y_of(parent[v]), x[v], y_of(v), ink());
    // The root stands for no product, so it gets a plain ink dot; the loop below starts at node 1.
    raster::draw_disc(x[0], y_of(0), smaller(r, 3), ink());
    for (int v = 1; v < nodes; ++v) mark(x[v], y_of(v), r, colours, product[v]);
}

// Numbers where there is room for them beside the vertices.
bool numbered_in(const Box& box) { return box.w >= 160 && box.h >= 160; }
// The wider margin leaves room for the vertex numbers. Drawing and family_polygon_layout both take
// their frame from here, which keeps clicks and picture in step.
Frame polygon_frame(const Box& box) { return frame_in_box(box, numbered_in(box) ? 26 : 4); }

void draw_polygon(const bracket::Shape& shape, const Box& box, int shown, const FlipChange& change,
                  const std::int8_t* colours) {
    const bool numbered = numbered_in(box);
    const Frame frame = polygon_frame(box);
    const Style style{numbered ? 2 : 1, numbered};
    // With every product reduced, of which there are factors - 1, the figure is the ordinary
    // filled one.
    if (shown >= shape.factors - 1) {
        draw_bracketing(shape, frame, style, colours);
        if (change.shown) widen_line(layout_polygon(shape.factors, frame, style), change.added.low, change.added.high);
        return;
    }
    // The triangles of the steps taken filled, the others outlined.
    const PolygonLayout layout = layout_polygon(shape.factors, frame, style);
    const bracket::ReducedTriangles reduced = bracket::reduction_triangles(shape);
    for (int k = 0; k < reduced.count; ++k) {
        const bracket::Triangle& t = reduced.triangles[k];
        if (k < shown) {
            // `k` is the step in the reduction, so a caller's colours are indexed by step here and
            // not by preorder place.
            paint_triangle(layout, t, colours ? colours[k] : k);
            continue;
        }
        const int v[3] = {t.first, t.second, t.third};
        // The three edges in turn; % 3 leads the last one back to the first corner.
        for (int e = 0; e < 3; ++e) {
            const int a = v[e], b = v[(e + 1) % 3];
            raster::draw_line(layout.corners.x[a], layout.corners.y[a], layout.corners.x[b], layout.corners.y[b], ink());
        }
    }
    // Comes last, so that no fill or outline covers the widened diagonal.
    if (change.shown) widen_line(layout, change.added.low, change.added.high);
}

}  // namespace

const char* family_figure_name(FamilyFigure figure) { return NAMES[static_cast<int>(figure)]; }

// The name must match exactly, case included. When none does, `figure` is left as it was.
bool family_figure_of_name(const char* name, FamilyFigure& figure) {
    for (int k = 0; k < FAMILY_FIGURE_COUNT; ++k) {
        if (std::strcmp(NAMES[k], name) == 0) {
            figure = static_cast<FamilyFigure>(k);
            return true;
        }
    }
    return false;
}

ProductColours product_colours(const bracket::Shape& shape) {
    ProductColours colours{};
    const Groups g = groups_of(shape);
    const bracket::ReducedTriangles reduced = bracket::reduction_triangles(shape);
    for (int k = 0; k < reduced.count; ++k) {
        for (int p = 0; p < g.count; ++p) {
            // A group is matched to its triangle by its first vertex and the vertex where its
            // operands meet. The pair picks out one group: groups that begin at the same factor
            // are nested, and the outer one splits further on. In a(bc) the whole product has the
            // pair (1, 2) and the inner group (2, 3).
            if (g.first[p] == reduced.triangles[k].first && g.first[p] + g.left[p] == reduced.triangles[k].second) {
                colours.index[p] = k;
            }
        }
    }
    return colours;
}

void draw_family_figure(const bracket::Shape& shape, FamilyFigure figure, const Box& box, int shown,
                        const FlipChange& change, const std::int8_t* step_colours) {
    ProductColours colours = product_colours(shape);
    for (int p = 0; p + 1 < shape.factors; ++p) {
        const int step = colours.index[p];
        // The step is compared with `shown` before a caller's colour replaces it, since afterwards
        // the entry no longer tells the order of reduction. With shown = 1, the product of step 0
        // is coloured and the others are hollow.
        colours.index[p] = step >= shown ? NOT_YET : step_colours ? step_colours[step] : step;
        colours.ringed[p] = change.shown && (p == change.upper || p == change.lower);
    }
    switch (figure) {
        // The polygon gets the steps and their colours as they came, because it walks the
        // reduction itself; the others take the array by preorder place.
        case FamilyFigure::polygon: draw_polygon(shape, box, shown, change, step_colours); break;
        case FamilyFigure::parse_tree: draw_parse_tree(shape, box, colours); break;
        case FamilyFigure::binary_tree: draw_binary_tree(shape, box, colours); break;
        case FamilyFigure::dyck_path: draw_dyck_path(shape, box, colours); break;
        case FamilyFigure::matching: draw_matching(shape, box, colours); break;
        case FamilyFigure::permutation: draw_permutation(shape, box, colours); break;
        case FamilyFigure::plane_tree: draw_plane_tree(shape, box, colours); break;
    }
}

namespace {

// The grid has to hold at least FAMILY_FIGURE_COUNT cells.
constexpr int COLUMNS = 4, ROWS = 2, LABEL_H = 24;

}  // namespace

// Cells fill row by row in enumerator order. In a box of 800 by 400 at the origin each is 200 by
// 200; figure 5 falls in column 1, row 1, and its box is {204, 224, 192, 172} once the label and
// the gaps are taken off.
Box family_cell(const Box& box, FamilyFigure figure) {
    const int k = static_cast<int>(figure);
    const int cell_w = box.w / COLUMNS, cell_h = box.h / ROWS;
    const int cx = box.x + (k % COLUMNS) * cell_w, cy = box.y + (k / COLUMNS) * cell_h;
    return {cx + 4, cy + LABEL_H, cell_w - 8, cell_h - LABEL_H - 4};
}

PolygonLayout family_polygon_layout(int factors, const Box& box) { return place_vertices(factors, polygon_frame(box)); }

void draw_all_family_figures(const bracket::Shape& shape, const Box& box, int shown, const FlipChange& change,
                             const std::int8_t* colours) {
    for (int k = 0; k < FAMILY_FIGURE_COUNT; ++k) {
        const Box cell = family_cell(box, static_cast<FamilyFigure>(k));
        // The label goes into the strip that family_cell keeps free above the figure.
        raster::draw_text(cell.x, cell.y - LABEL_H + 2, "%s", NAMES[k]);
        draw_family_figure(shape, static_cast<FamilyFigure>(k), cell, shown, change, colours);
    }
}

namespace {

// The modulo turns vertex factors + 1 into 0, and the ends are then put in ascending order so that
// chords can be compared. With 3 factors, a group with first 2 and size 2 ends at 4 % 4 = 0 and
// gives {0, 2}; the whole product gives {0, 1}.
bracket::Chord group_chord(const Groups& g, int factors, int place) {
    const int low = g.first[place], high = (g.first[place] + g.size[place]) % (factors + 1);
    return low < high ? bracket::Chord{low, high} : bracket::Chord{high, low};
}

}  // namespace

bracket::Chord chord_of_group(const bracket::Shape& shape, int place) {
    return group_chord(groups_of(shape), shape.factors, place);
}

// Looks for the group that stands for `added`, then for the group that has it as an operand. The
// first becomes `lower`, the second `upper`. If no inner group has that chord, the result is
// NO_CHANGE.
FlipChange flip_change(const bracket::Shape& after, bracket::Chord added) {
    const Groups g = groups_of(after);
    // Starts at 1 because place 0 is the whole product, which has no group above it.
    for (int p = 1; p < g.count; ++p) {
        if (!(group_chord(g, after.factors, p) == added)) continue;
        for (int q = 0; q < g.count; ++q) {
            if (g.left_child[q] == p || g.right_child[q] == p) return {true, added, q, p};
        }
    }
    return NO_CHANGE;
}

bool tree_edge_at(const bracket::Shape& shape, FamilyFigure tree, const Box& box, int x, int y,
                  bracket::Chord& diagonal) {
    // Fewer than three factors make at most one product, so there is no edge between two of them.
    if (shape.factors < 3) return false;
    // The layout is worked out anew from the shape and the box, so both must be those the tree was
    // drawn with.
    TreeLayout n{};
    if (tree == FamilyFigure::parse_tree) {
        n = parse_tree_layout(shape, box).nodes;
    } else if (tree == FamilyFigure::binary_tree) {
        n = binary_tree_layout(shape, box);
    } else {
        return false;
    }
    const Groups& g = n.g;
    // Squared distances spare a square root. The 2 extra pixels take in the dot's outline and one
    // pixel around it.
    const long long off = static_cast<long long>(n.radius + 2) * (n.radius + 2);
    for (int p = 0; p < g.count; ++p) {
        const long long dx = x - n.x[p], dy = y - n.y[p];
        if (dx * dx + dy * dy <= off) return false;
    }
    SquaredDistance best{};
    int hit = -1;
    bool tied = false;
    for (int p = 0; p < g.count; ++p) {
        // Only edges between two products count; the parse tree's lines down to its factors are
        // passed over.
        for (int child : {g.left_child[p], g.right_child[p]}) {
            if (child < 0) continue;
            const SquaredDistance d = to_segment(x, y, n.x[p], n.y[p], n.x[child], n.y[child]);
            if (hit < 0 || nearer(d, best)) {
                best = d;
                hit = child;
                // A nearer edge clears a tie found among edges farther away.
                tied = false;
            } else if (same(d, best)) {
                tied = true;
            }
        }
    }
    // The squared distance is a fraction num / den, so the limit is multiplied by den instead of
    // dividing, which keeps the test exact. `diagonal` is written only past this point.
    if (hit < 0 || tied || best.num > static_cast<long long>(DIAGONAL_REACH) * DIAGONAL_REACH * best.den) return false;
    // An edge is known by its lower end: the child's group gives the diagonal.
    diagonal = group_chord(g, shape.factors, hit);
    return true;
}

}  // namespace figure
