// The keys of triangulation_explorer, by SDL key code and by the character
// typed, so that "+" and "?" work whatever the keyboard layout puts them on:
// the command of the first row of the command table (explorer_commands.h)
// that has the character, else of the row that has the key.
#ifndef TRIANGULATION_EXPLORER_EXPLORER_KEYS_H
#define TRIANGULATION_EXPLORER_EXPLORER_KEYS_H

#include "explorer.h"

namespace explorer {

Command command_of_key(int sym, int character);

}  // namespace explorer

#endif
