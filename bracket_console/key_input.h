// Single key presses from the console, without echo and without Enter.
#ifndef BRACKET_CONSOLE_KEY_INPUT_H
#define BRACKET_CONSOLE_KEY_INPUT_H

// Call once before the first output. On a terminal it turns echo and line
// editing off for the whole run, so that keys typed while a page is printing
// are neither echoed nor lost, and makes sure the terminal gets its own
// settings back however the program ends (normal exit, Ctrl-C, SIGTERM,
// hang-up, a reader gone), also from the background, and while it is
// suspended by Ctrl-Z.
void begin_key_input();

// Puts the terminal back as begin_key_input found it. Safe to call twice.
void end_key_input();

// Flushes standard output, then blocks until one key press has been read: on
// a terminal every byte it sends for that key (an escape sequence, a UTF-8
// character). When standard input is not a terminal each call reads one
// byte; once input has ended every call returns at once.
void wait_key();

// True once no wait can be satisfied any more (input from a file or a pipe
// that has ended): every wait_key returns at once from then on, so a caller
// writing a long walk need not hand over its output before each one.
bool key_input_ended();

#endif
