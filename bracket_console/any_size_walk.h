// bracket_console's listing of one to N factors and the walk of every
// bracketing of N factors, one bracketing at a time, for any N from 1 to 20;
// five factors unless asked for another size.
#ifndef BRACKET_CONSOLE_ANY_SIZE_WALK_H
#define BRACKET_CONSOLE_ANY_SIZE_WALK_H

#include "bracketing_order.h"
#include "reduction.h"
#include "text_writer.h"

// From ten factors on, the digits of an operand's factors run together
// ambiguously (1011: 10 and 11, or 1, 0, 1, 1?), so an operand of several
// factors is written as its first and last factor, 10-13.
constexpr int LAST_FACTORS_IN_DIGITS = 9;

// The bracketings of `factors` factors under the heading "N = " and the
// number of their bracket pairs (factors - 1), one row each, numbered from 0.
void write_bracketings_of(TextWriter& out, int factors);

// Bracketing `number` (1-based) of `shape.factors` factors: its characters,
// its tokens, and each reduction, the triangle it names and the tokens left.
void write_walk(TextWriter& out, long long number, const bracket::Shape& shape);

// One token of the list: -1, -2, or the operand in the notation of `factors`.
void write_token(TextWriter& out, bracket::Token token, int factors);

#endif
