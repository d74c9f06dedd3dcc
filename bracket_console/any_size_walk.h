// bracket_console --factors N: the listing of one to N factors and the walk
// of every bracketing of N factors, in the layout of the five-factor run and
// one bracketing at a time, for any N from 1 to 20.
#ifndef BRACKET_CONSOLE_ANY_SIZE_WALK_H
#define BRACKET_CONSOLE_ANY_SIZE_WALK_H

#include "bracketing_order.h"
#include "span_reduction.h"
#include "text_writer.h"

// From ten factors on, the digits of an operand's factors run together
// ambiguously (1011: 10 and 11, or 1, 0, 1, 1?), so an operand of several
// factors is written as its first and last factor, 10-13.
constexpr int LAST_FACTORS_IN_DIGITS = 9;

// The level (factors - 1) as print_level writes it from the table.
void write_level(TextWriter& out, int level);

// Bracketing `number` (1-based) of `shape.factors` factors as
// walk_bracketing writes it: its characters, its tokens, and each reduction.
void write_walk(TextWriter& out, long long number, const bracket::Shape& shape);

// One token of the list: -1, -2, or the operand in the notation of `factors`.
void write_token(TextWriter& out, bracket::Span token, int factors);

#endif
