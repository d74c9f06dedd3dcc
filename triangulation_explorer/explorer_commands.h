// The commands of triangulation_explorer in one table (explorer_commands.cpp):
// the keys that give a command, its words in a script, its control in the
// column and its lines on the help page all come from the command's row.
// The usage texts of triangulation_explorer and page_export name the keys
// and words in an order of their own; a test holds them to the table.
#ifndef TRIANGULATION_EXPLORER_EXPLORER_COMMANDS_H
#define TRIANGULATION_EXPLORER_EXPLORER_COMMANDS_H

#include "explorer.h"

namespace explorer {

constexpr int ROW_KEYS = 3, ROW_WORDS = 3, ROW_HELP_LINES = 2;

struct CommandRow {
    Command command;
    // The characters typed that give it, ahead of any row's key: "+" and "?"
    // work whatever the keyboard layout puts them on. "" for none.
    const char* characters;
    // SDL key syms, 0 (SDLK_UNKNOWN) after the last: for keys that type no
    // character, and for when no character is reported.
    int keys[ROW_KEYS];
    // Its words in a script (parse_script), null after the last.
    const char* words[ROW_WORDS];
    // Its control: null for none, else its place in the column from the top,
    // which need not follow the table's order.
    const char* label;
    int place;
    // Its lines on the help page, which come in the table's order; null after
    // the last. A line that names two commands sits on the first's row.
    const char* help[ROW_HELP_LINES];
};

extern const CommandRow COMMANDS[];
extern const int COMMAND_ROWS;

// The command of the script word of `length` characters at `word`.
bool command_of_word(const char* word, int length, Command& command);

// Line `k` of the help page, from 0; null after the last.
const char* help_line(int k);

}  // namespace explorer

#endif
