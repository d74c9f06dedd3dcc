// catalan_families' rows: a bracketing and its objects in every Catalan
// family, as aligned text or tab-separated values.
#ifndef CATALAN_FAMILIES_FAMILIES_LISTING_H
#define CATALAN_FAMILIES_FAMILIES_LISTING_H

#include "bracket_core.h"
#include "text_writer.h"

enum class RowFormat { text, tsv };

// The header of the tab-separated rows: "rank", then the families' names.
void write_header(TextWriter& out, RowFormat format);

// One row: the bracketing's rank in the order (from 0), as the caller
// knows it, then its value in
// each family. In text, the values apart by " | " and an empty value (one
// factor has no products: no path, matching or permutation) as "-"; in
// tsv, apart by tabs, an empty value empty.
void write_row(TextWriter& out, RowFormat format, const bracket::Shape& shape, std::int32_t rank);

#endif
