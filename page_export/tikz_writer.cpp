#include "tikz_writer.h"

#include "display.h"

#include <cstdio>

namespace {

using vector_page::Kind;
using vector_page::Page;
using vector_page::Mark;

constexpr const char* COLOUR_NAMES[vector_page::COLOUR_COUNT] = {
    "bracketings-ink",    "bracketings-red",     "bracketings-green", "bracketings-blue",
    "bracketings-yellow", "bracketings-magenta", "bracketings-cyan",  "bracketings-paper",
};

// cm per Screen pixel.
double scale = DEFAULT_TIKZ_WIDTH_CM / raster::SCREEN_WIDTH;

// Four decimals, trailing zeros dropped: a ten-thousandth of a cm is below a
// hundredth of a pixel at any width down to LEAST_TIKZ_WIDTH_CM.
void put_cm(TextWriter& out, double cm) {
    char text[32];
    // The format prints a point even for a whole number, which stops the trimming there: "10.0000"
    // becomes "10." and then "10".
    int n = std::snprintf(text, sizeof text, "%.4f", cm);
    while (n > 0 && text[n - 1] == '0') --n;
    if (n > 0 && text[n - 1] == '.') --n;
    // A tiny negative value prints as "-0.0000" and is trimmed to "-0"; it is written as plain 0.
    if (n == 2 && text[0] == '-' && text[1] == '0') text[0] = '0', n = 1;
    put_text(out, text, static_cast<std::size_t>(n));
}

// TikZ's y grows upwards; a point is the centre of its pixel.
void put_point(TextWriter& out, int x, int y) {
    put_char(out, '(');
    put_cm(out, (x + 0.5) * scale);
    put_char(out, ',');
    put_cm(out, -(y + 0.5) * scale);
    put_char(out, ')');
}

// What TeX must be given for `c` (followed by `next`) to show it as the kit
// does, or null for the character itself. Besides TeX's special characters,
// the document's font encoding (OT1 unless it says otherwise) holds other
// glyphs at some places (< > | " come out as ¡ ¿ — ”), quotes pair into curly
// ones and -- into a dash, and OT1 has an accent for ~ and ^ and a rule for
// _: such a character is asked for by name, from T1 where OT1 lacks it.
const char* tex_for(char c, char next) {
    switch (c) {
        case '#': return "\\#";
        case '$': return "\\$";
        case '%': return "\\%";
        case '&': return "\\&";
        case '{': return "\\{";
        case '}': return "\\}";
        case '\\': return "\\textbackslash{}";
        case '<': return "\\textless{}";
        case '>': return "\\textgreater{}";
        case '|': return "\\textbar{}";
        case '\'': return "\\textquotesingle{}";
        case '`': return "\\textasciigrave{}";
        case '"': return "\\UseTextSymbol{T1}{\\textquotedbl}";
        case '_': return "\\UseTextSymbol{T1}{\\textunderscore}";
        case '~': return "\\UseTextSymbol{T1}{\\textasciitilde}";
        case '^': return "\\UseTextSymbol{T1}{\\textasciicircum}";
        case '-': return next == '-' ? "-{}" : nullptr;
        case ',': return next == ',' ? ",{}" : nullptr;  // a low double quote in T1
        default: return nullptr;
    }
}

void put_escaped(TextWriter& out, const char* text) {
    for (const char* c = text; *c != 0; ++c) {
        if (const char* tex = tex_for(c[0], c[1])) {
            put_text(out, tex);
        } else {
            put_char(out, *c);
        }
    }
}

void put_disc(TextWriter& out, const Mark& s) {
    put_text(out, "\\fill[");
    put_text(out, COLOUR_NAMES[s.colour]);
    put_text(out, "] ");
    put_point(out, s.x[0], s.y[0]);
    put_text(out, " circle[radius=");
    put_cm(out, (s.radius + 0.5) * scale);
    put_text(out, "];\n");
}

void put_layer(TextWriter& out, const Page& page, int start, int end) {
    for (int i = start; i < end; ++i) {
        if (vector_page::is_background_disc(page.marks[i])) put_disc(out, page.marks[i]);
    }
    for (int i = start; i < end; ++i) {
        const Mark& s = page.marks[i];
        if (s.kind != Kind::triangle) continue;
        put_text(out, "\\fill[");
        put_text(out, COLOUR_NAMES[s.colour]);
        put_text(out, "] ");
        for (int k = 0; k < 3; ++k) {
            put_point(out, s.x[k], s.y[k]);
            put_text(out, " -- ");
        }
        put_text(out, "cycle;\n");
    }
    for (int i = start; i < end; ++i) {
        const Mark& s = page.marks[i];
        if (s.kind != Kind::line || vector_page::repeats_earlier_line(page, start, i)) continue;
        put_text(out, "\\draw[");
        put_text(out, COLOUR_NAMES[s.colour]);
        put_text(out, "] ");
        put_point(out, s.x[0], s.y[0]);
        put_text(out, " -- ");
        put_point(out, s.x[1], s.y[1]);
        put_text(out, ";\n");
    }
    for (int i = start; i < end; ++i) {
        const Mark& s = page.marks[i];
        if (s.kind == Kind::disc && !vector_page::is_background_disc(s)) put_disc(out, s);
    }
}

}  // namespace

void put_tikz(TextWriter& out, const Page& page, const char* title, double width_cm) {
    scale = width_cm / page.width;
    put_text(out, "% ");
    put_text(out, title);
    put_text(out,
             ", drawn by page_export: a tikzpicture to \\input into a LaTeX document.\n"
             "% Needs \\usepackage{tikz} in the preamble (which loads xcolor, for the colours).\n"
             "\\begin{tikzpicture}[line width=");
    put_cm(out, scale);
    put_text(out, "cm]\n");
    for (int i = 0; i < vector_page::COLOUR_COUNT; ++i) {
        const vector_page::Rgb& c = page.colours[i];
        put_text(out, "\\definecolor{");
        put_text(out, COLOUR_NAMES[i]);
        put_text(out, "}{RGB}{");
        put_int(out, c.r);
        put_char(out, ',');
        put_int(out, c.g);
        put_char(out, ',');
        put_int(out, c.b);
        put_text(out, "}\n");
    }
    // The pixels' text is font_size px to the em (20 on the programs' own
    // pages); the document's font is scaled to that, whatever its size.
    put_text(out, "\\pgfmathsetmacro\\bracketingstextscale{");
    put_cm(out, page.font_size * scale);
    put_text(out, "cm/1em}\n\\path[use as bounding box] (0,0) rectangle (");
    put_cm(out, width_cm);
    put_char(out, ',');
    put_cm(out, -width_cm * page.height / page.width);
    put_text(out, ");\n");
    for (int start = 0; start < page.mark_count;) {
        const int end = vector_page::layer_end(page, start);
        put_layer(out, page, start, end);
        start = end;
    }
    for (int i = 0; i < page.text_count; ++i) {
        const vector_page::Text& t = page.texts[i];
        put_text(out, "\\node[anchor=base west, inner sep=0pt, outer sep=0pt, scale=\\bracketingstextscale] at (");
        put_cm(out, t.x * scale);
        put_char(out, ',');
        put_cm(out, -(t.y + page.ascent) * scale);
        put_text(out, ") {");
        put_escaped(out, t.text);
        put_text(out, "};\n");
    }
    put_text(out, "\\end{tikzpicture}%\n");
}
