#include "families_listing.h"

namespace {

constexpr bracket::Family COLUMNS[] = {bracket::Family::bracketing, bracket::Family::diagonals,
                                       bracket::Family::binary_tree, bracket::Family::dyck_path,
                                       bracket::Family::matching,    bracket::Family::permutation,
                                       bracket::Family::plane_tree};

}  // namespace

void write_header(TextWriter& out, RowFormat format) {
    if (format != RowFormat::tsv) return;
    put_text(out, "rank");
    for (bracket::Family family : COLUMNS) {
        put_char(out, '\t');
        put_text(out, bracket::family_name(family));
    }
    put_char(out, '\n');
}

void write_row(TextWriter& out, RowFormat format, const bracket::Shape& shape) {
    const char* between = format == RowFormat::tsv ? "\t" : " | ";
    put_int(out, bracket::rank_of(shape));
    for (bracket::Family family : COLUMNS) {
        char value[bracket::FAMILY_TEXT];
        const int length = bracket::write_family(shape, family, value);
        put_text(out, between);
        if (length == 0 && format == RowFormat::text) {
            put_char(out, '-');
        } else {
            put_text(out, value, static_cast<std::size_t>(length));
        }
    }
    put_char(out, '\n');
}
