/*
 * Formats bracketings as text, as a numbered listing of one size or as the step-by-step reduction
 * of one shape, and appends it to the caller's TextWriter. The walk takes its token texts from a
 * file-wide table that holds one size at a time: it is filled through write_token when the size
 * changes, then copied from for each token list. That table is shared, unguarded state, so walks
 * must not run on several threads at once.
 */
#include "any_size_walk.h"

#include <cstdint>
#include <cstring>

// The notation follows the size of the whole walk, not the token: factors 3 to 5 come out as 345
// in a walk of nine factors but as 3-5 in one of ten. A bracket is written as its negative code.
void write_token(TextWriter& out, bracket::Token token, int factors) {
    if (!bracket::is_operand(token)) {
        put_int(out, token.first);
    } else if (factors > LAST_FACTORS_IN_DIGITS) {
        put_int(out, token.first);
        if (token.last != token.first) {
            put_char(out, '-');
            put_int(out, token.last);
        }
    } else {
        for (int f = token.first; f <= token.last; ++f) put_char(out, static_cast<char>('0' + f));
    }
}

namespace {

// Every token a walk of one size can print, each followed by its blank,
// spelt once: a walk is mostly token lists, and formatting each token anew
// costs several times writing it.
struct TokenTexts {
    // The size the texts are spelt for. It starts at 0 as static storage, which matches no real
    // size, so the first walk fills the table.
    int factors;
    // [0][0] the "(", [0][1] the ")", [first][last] an operand.
    char text[bracket::MAX_FACTORS + 1][bracket::MAX_FACTORS + 1][2 * bracket::MAX_FACTORS + 4];
    std::uint8_t length[bracket::MAX_FACTORS + 1][bracket::MAX_FACTORS + 1];
};

TokenTexts token_texts;

// Emptying the scratch writer first leaves this token alone at the start of its buffer, ready to
// be copied out; the stored length replaces a terminating zero.
void spell_token(TextWriter& scratch, int row, int column, bracket::Token token, int factors) {
    scratch.used = 0;
    write_token(scratch, token, factors);
    put_char(scratch, ' ');
    std::memcpy(token_texts.text[row][column], scratch.buffer, scratch.used);
    token_texts.length[row][column] = static_cast<std::uint8_t>(scratch.used);
}

// The reference is to the shared table, so a call for another size changes the texts behind a
// reference taken earlier.
const TokenTexts& texts_for(int factors) {
    if (token_texts.factors == factors) return token_texts;
    static TextWriter scratch;
    spell_token(scratch, 0, 0, {bracket::TOKEN_OPEN, 0}, factors);
    spell_token(scratch, 0, 1, {bracket::TOKEN_CLOSE, 0}, factors);
    for (int first = 1; first <= factors; ++first) {
        for (int last = first; last <= factors; ++last) spell_token(scratch, first, last, {first, last}, factors);
    }
    token_texts.factors = factors;
    return token_texts;
}

void write_tokens(TextWriter& out, const bracket::TokenList& list, const TokenTexts& texts) {
    for (int i = 0; i < list.length; ++i) {
        const bracket::Token t = list.tokens[i];
        // Factors count from 1, which leaves row 0 free for the brackets. The operand 3 to 5 is
        // found at [3][5].
        const int row = t.first > 0 ? t.first : 0;
        const int column = t.first > 0 ? t.last : (t.first == bracket::TOKEN_OPEN ? 0 : 1);
        put_text(out, texts.text[row][column], texts.length[row][column]);
    }
}

// "( x x ) ": each character with a blank after it.
void write_spaced(TextWriter& out, const char* text, int length) {
    // Holds two characters for each one of the text, so length may be at most MAX_TEXT.
    char spaced[2 * bracket::MAX_TEXT];
    for (int i = 0; i < length; ++i) {
        spaced[2 * i] = text[i];
        spaced[2 * i + 1] = ' ';
    }
    put_text(out, spaced, static_cast<std::size_t>(2 * length));
}

}  // namespace

void write_bracketings_of(TextWriter& out, int factors) {
    const std::int32_t count = bracket::bracketing_count(factors);
    put_text(out, "\nN = ");
    put_int(out, factors - 1);
    put_char(out, '\n');
    bracket::Shape shape = bracket::first_shape(factors);
    for (std::int32_t row = 0; row < count; ++row, bracket::next_shape(shape)) {
        char text[bracket::MAX_TEXT + 1];
        const int length = bracket::spell(shape, text);
        put_text(out, " \n");
        put_int(out, row, 3);
        put_text(out, "   ");
        write_spaced(out, text, length);
    }
    put_char(out, '\n');
}

void write_walk(TextWriter& out, long long number, const bracket::Shape& shape) {
    const int factors = shape.factors;
    char text[bracket::MAX_TEXT + 1];
    const int length = bracket::spell(shape, text);
    put_text(out, "\n\n");
    put_int(out, number);
    put_text(out, "\n\n");
    write_spaced(out, text, length);
    put_char(out, '\n');
    const TokenTexts& texts = texts_for(factors);
    bracket::TokenList list = bracket::tokenize(shape);
    write_tokens(out, list, texts);
    // Each reduction appends its triangle and then, on the same line, the tokens left.
    bracket::reduce_all(
        list,
        [&out](const bracket::Triangle& t) {
            put_text(out, "\n\n(");
            put_int(out, t.first);
            put_char(out, ' ');
            put_int(out, t.second);
            put_char(out, ' ');
            put_int(out, t.third);
            put_char(out, ')');
        },
        [&out, &texts](const bracket::TokenList& reduced) {
            put_text(out, "   ");
            write_tokens(out, reduced, texts);
        });
}
