/*
 * Both writers walk one column table, so the header's names and the values of each row stay in
 * step; the rank is written ahead of that table in both.
 */
#include "families_listing.h"

namespace {

// The order here is the order of the printed columns, whatever the order of the enum.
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

void write_row(TextWriter& out, RowFormat format, const bracket::Shape& shape, std::int32_t rank) {
    const char* between = format == RowFormat::tsv ? "\t" : " | ";
    put_int(out, rank);
    bracket::FamilyValues values;
    bracket::write_families(shape, values);
    for (bracket::Family family : COLUMNS) {
        // The enum's value, not the column's place in COLUMNS, indexes the lengths and texts.
        const int k = static_cast<int>(family);
        put_text(out, between);
        if (values.length[k] == 0 && format == RowFormat::text) {
            put_char(out, '-');
        } else {
            put_text(out, values.text[k], static_cast<std::size_t>(values.length[k]));
        }
    }
    put_char(out, '\n');
}
