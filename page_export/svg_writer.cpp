#include "svg_writer.h"

#include <cstring>

namespace {

using vector_page::Kind;
using vector_page::Page;
using vector_page::Mark;

// The kit's times.ttf is Liberation Serif, metric-compatible with Times.
constexpr const char* FONT_FAMILY = "'Liberation Serif', 'Times New Roman', Times, serif";

void put_hex(TextWriter& out, const vector_page::Rgb& c) {
    static const char digits[] = "0123456789abcdef";
    const int parts[3] = {c.r, c.g, c.b};
    char text[8] = "#";
    for (int k = 0; k < 3; ++k) {
        // The high four bits give the first digit and the low four the second: a component of 18
        // becomes "12", one of 255 "ff".
        text[1 + 2 * k] = digits[(parts[k] >> 4) & 15];
        text[2 + 2 * k] = digits[parts[k] & 15];
    }
    put_text(out, text, 7);
}

void put_point(TextWriter& out, int x, int y) {
    put_int(out, x);
    put_char(out, ' ');
    put_int(out, y);
}

// Texts hold digits, letters and brackets; anything XML would read as markup
// is escaped all the same.
void put_escaped_char(TextWriter& out, char c) {
    switch (c) {
        case '&': put_text(out, "&amp;"); break;
        case '<': put_text(out, "&lt;"); break;
        case '>': put_text(out, "&gt;"); break;
        default: put_char(out, c);
    }
}

void put_escaped(TextWriter& out, const char* text) {
    for (const char* c = text; *c != 0; ++c) put_escaped_char(out, *c);
}

// One <text>, still one string to select and copy, each glyph after the
// first in a tspan at the kit's pen: renderers that honour neither
// textLength nor a list of x (librsvg) place a tspan's. A blank has no ink,
// and the next glyph's place does not depend on it. A text the font could
// not lay out is left to the renderer's own advances.
void put_text_element(TextWriter& out, const vector_page::Text& t, int ascent) {
    const std::size_t length = std::strlen(t.text);
    const bool laid_out = length == 0 || t.pen[length] > t.pen[0];
    put_text(out, "<text x=\"");
    put_int(out, t.x + t.pen[0]);
    put_text(out, "\" y=\"");
    put_int(out, t.y + ascent);
    put_text(out, "\">");
    for (int i = 0; t.text[i] != 0; ++i) {
        if (i == 0 || t.text[i] == ' ' || !laid_out) {
            put_escaped_char(out, t.text[i]);
            continue;
        }
        put_text(out, "<tspan x=\"");
        put_int(out, t.x + t.pen[i]);
        put_text(out, "\">");
        put_escaped_char(out, t.text[i]);
        put_text(out, "</tspan>");
    }
    put_text(out, "</text>\n");
}

// A raster disc of radius r covers the pixels whose centres lie within about
// r + 0.5 of its centre's. The background disc (a halo) is a circle; the ink
// discs, a vertex marker each, many to a page, are the round caps of
// zero-length strokes as wide as the disc, one path per layer and radius.
void put_circle(TextWriter& out, const Page& page, const Mark& s) {
    put_text(out, "<circle cx=\"");
    put_int(out, s.x[0]);
    put_text(out, "\" cy=\"");
    put_int(out, s.y[0]);
    put_text(out, "\" r=\"");
    put_int(out, s.radius);
    put_text(out, ".5\" fill=\"");
    put_hex(out, page.colours[s.colour]);
    put_text(out, "\"/>\n");
}

bool is_marker(const Mark& s) { return s.kind == Kind::disc && !vector_page::is_background_disc(s); }

void put_markers(TextWriter& out, const Page& page, int start, int end) {
    for (int i = start; i < end; ++i) {
        const Mark& first = page.marks[i];
        if (!is_marker(first)) continue;
        bool earlier = false;  // a path of this radius and colour is written already
        for (int k = start; k < i && !earlier; ++k) {
            earlier = is_marker(page.marks[k]) && page.marks[k].radius == first.radius &&
                      page.marks[k].colour == first.colour;
        }
        if (earlier) continue;
        put_text(out, "<path stroke=\"");
        put_hex(out, page.colours[first.colour]);
        put_text(out, "\" stroke-width=\"");
        put_int(out, 2 * first.radius + 1);
        put_text(out, "\" stroke-linecap=\"round\" d=\"");
        for (int k = i; k < end; ++k) {
            const Mark& s = page.marks[k];
            if (!is_marker(s) || s.radius != first.radius || s.colour != first.colour) continue;
            put_char(out, 'M');
            put_point(out, s.x[0], s.y[0]);
            put_text(out, "h0");
        }
        put_text(out, "\"/>\n");
    }
}

void put_triangles(TextWriter& out, const Page& page, int start, int end, int colour) {
    bool open = false;
    for (int i = start; i < end; ++i) {
        const Mark& s = page.marks[i];
        if (s.kind != Kind::triangle || s.colour != colour) continue;
        if (!open) {
            put_text(out, "<path fill=\"");
            put_hex(out, page.colours[colour]);
            put_text(out, "\" d=\"");
            open = true;
        }
        put_char(out, 'M');
        for (int k = 0; k < 3; ++k) {
            if (k > 0) put_char(out, ' ');
            put_point(out, s.x[k], s.y[k]);
        }
        put_char(out, 'Z');
    }
    if (open) put_text(out, "\"/>\n");
}

// One path per layer and colour; a line that starts where the one before
// ended continues its subpath.
void put_lines(TextWriter& out, const Page& page, int start, int end, int colour) {
    bool open = false;
    bool drawn = false;
    int at_x = 0, at_y = 0;
    for (int i = start; i < end; ++i) {
        const Mark& s = page.marks[i];
        if (s.kind != Kind::line || s.colour != colour || vector_page::repeats_earlier_line(page, start, i)) continue;
        if (!open) {
            put_text(out, "<path fill=\"none\" stroke=\"");
            put_hex(out, page.colours[colour]);
            put_text(out, "\" d=\"");
            open = true;
        }
        if (!drawn || s.x[0] != at_x || s.y[0] != at_y) {
            put_char(out, 'M');
            put_point(out, s.x[0], s.y[0]);
        }
        put_char(out, ' ');
        put_point(out, s.x[1], s.y[1]);
        at_x = s.x[1];
        at_y = s.y[1];
        drawn = true;
    }
    if (open) put_text(out, "\"/>\n");
}

void put_layer(TextWriter& out, const Page& page, int start, int end) {
    for (int i = start; i < end; ++i) {
        if (vector_page::is_background_disc(page.marks[i])) put_circle(out, page, page.marks[i]);
    }
    for (int colour = 1; colour < vector_page::COLOUR_COUNT; ++colour) put_triangles(out, page, start, end, colour);
    for (int colour = 0; colour < vector_page::COLOUR_COUNT; ++colour) put_lines(out, page, start, end, colour);
    put_markers(out, page, start, end);
}

}  // namespace

void put_svg(TextWriter& out, const Page& page, const char* title) {
    put_text(out,
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"");
    put_int(out, page.width);
    put_text(out, "\" height=\"");
    put_int(out, page.height);
    put_text(out, "\" viewBox=\"0 0 ");
    put_int(out, page.width);
    put_char(out, ' ');
    put_int(out, page.height);
    put_text(out, "\">\n<title>");
    put_escaped(out, title);
    put_text(out, "</title>\n<rect width=\"");
    put_int(out, page.width);
    put_text(out, "\" height=\"");
    put_int(out, page.height);
    put_text(out, "\" fill=\"");
    put_hex(out, page.colours[vector_page::BACKGROUND]);
    // Shapes by the centres of their pixels.
    put_text(out, "\"/>\n<g transform=\"translate(.5 .5)\" stroke-width=\"1\">\n");
    for (int start = 0; start < page.mark_count;) {
        const int end = vector_page::layer_end(page, start);
        put_layer(out, page, start, end);
        start = end;
    }
    put_text(out, "</g>\n");
    if (page.text_count > 0) {
        put_text(out, "<g font-family=\"");
        put_text(out, FONT_FAMILY);
        put_text(out, "\" font-size=\"");
        put_int(out, page.font_size);
        put_text(out, "\" fill=\"");
        put_hex(out, page.colours[0]);
        put_text(out, "\" xml:space=\"preserve\">\n");
        for (int i = 0; i < page.text_count; ++i) put_text_element(out, page.texts[i], page.ascent);
        put_text(out, "</g>\n");
    }
    put_text(out, "</svg>\n");
}
