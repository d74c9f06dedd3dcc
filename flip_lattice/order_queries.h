// flip_lattice's questions of two bracketings or of one size, as text: how
// many flips apart (and one shortest path), the largest distance of a size,
// and where they stand in the order of the upward rewrite ((A B) C) ->
// (A (B C)): compared, their meet and join, the number of intervals.
#ifndef FLIP_LATTICE_ORDER_QUERIES_H
#define FLIP_LATTICE_ORDER_QUERIES_H

// When argv holds one of --distance A B, --compare A B, --meet A B,
// --join A B, --diameter --factors N or --intervals --factors N: answers it
// on standard output and returns the exit status (2, with a message on
// standard error and nothing on standard output, for what it cannot take).
// Returns -1 when argv holds none of them.
int answer_order_query(int argc, char** argv, const char* program, const char* usage);

#endif
