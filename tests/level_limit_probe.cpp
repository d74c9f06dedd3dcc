// Compiled, not run: the build must refuse a table deeper than its capacity.
// PROBE_LEVEL is given on the compiler's command line.
#include "bracket_core.h"

bracket::BracketTable table;

void build() { bracket::build_bracket_table<PROBE_LEVEL>(table); }
