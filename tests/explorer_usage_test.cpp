// The usage texts that name triangulation_explorer's keys and script words,
// held to the command table: written out by hand in an order of their own,
// they would otherwise fall behind a row added to the table.
#include "process_helpers.h"

#include "explorer_commands.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using namespace testing_support;

std::string help_of(const char* program) {
    RunOptions options;
    options.working_dir = "/";
    options.unset_env = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    const PlainRun run = run_plain_with_arguments(std::string(PROGRAM_DIR) + "/" + program, {"--help"}, options);
    EXPECT_EQ(run.status, 0) << program << ": " << run.err;
    return run.out;
}

// The words of `text` apart by blanks and the punctuation around key names.
std::set<std::string> words_of(const std::string& text) {
    std::set<std::string> words;
    std::string word;
    for (char c : text + " ") {
        if (c == ' ' || c == '\n' || c == ',' || c == ':' || c == ';' || c == '.' || c == '(' || c == ')') {
            if (!word.empty()) words.insert(word);
            word.clear();
        } else {
            word += c;
        }
    }
    return words;
}

// How the usage and the help page name the keys that type no character; a
// key added to the table needs its name here.
struct KeyName {
    int sym;
    const char* name;
};
constexpr KeyName KEY_NAMES[] = {
    {SDLK_RIGHT, "Right"}, {SDLK_DOWN, "Down"},         {SDLK_SPACE, "Space"}, {SDLK_LEFT, "Left"},
    {SDLK_UP, "Up"},       {SDLK_PAGEDOWN, "PageDown"}, {SDLK_PAGEUP, "PageUp"}, {SDLK_HOME, "Home"},
    {SDLK_END, "End"},     {SDLK_BACKSPACE, "Backspace"}, {SDLK_ESCAPE, "Escape"}, {SDLK_F11, "F11"},
};

const char* name_of(int sym) {
    for (const KeyName& k : KEY_NAMES) {
        if (k.sym == sym) return k.name;
    }
    return nullptr;
}

// Every command's keys in triangulation_explorer --help and on the help page:
// by its first character where it has one (the keys of a character row are
// where the layout puts that character), else by each key's name.
TEST(ExplorerUsage, TheExplorersHelpNamesEveryKeyOfTheTable) {
    const std::set<std::string> usage = words_of(help_of("triangulation_explorer"));
    std::string page;
    for (int k = 0; explorer::help_line(k) != nullptr; ++k) page += std::string(explorer::help_line(k)) + "\n";
    const std::set<std::string> help_page = words_of(page);
    for (int r = 0; r < explorer::COMMAND_ROWS; ++r) {
        const explorer::CommandRow& row = explorer::COMMANDS[r];
        std::set<std::string> names;
        if (row.characters[0] != '\0') {
            names.insert(std::string(1, row.characters[0]));
        } else {
            for (int key : row.keys) {
                if (key == 0) continue;
                const char* name = name_of(key);
                ASSERT_NE(name, nullptr) << "key " << key << " of row " << r << " has no name in KEY_NAMES";
                names.insert(name);
            }
        }
        for (const std::string& name : names) {
            EXPECT_EQ(usage.count(name), 1u) << "triangulation_explorer --help does not name " << name;
            EXPECT_EQ(help_page.count(name), 1u) << "the help page does not name " << name;
        }
        EXPECT_EQ(names.empty(), row.command == explorer::Command::none) << "row " << r << " has no key to name";
    }
}

// page_export --help lists the script words in parentheses after "key names":
// the same words as the table's, each once.
TEST(ExplorerUsage, PageExportsHelpListsExactlyTheTablesScriptWords) {
    const std::string usage = help_of("page_export");
    const std::string opening = "key names (";
    const std::size_t start = usage.find(opening);
    ASSERT_NE(start, std::string::npos) << usage;
    const std::size_t end = usage.find(')', start);
    ASSERT_NE(end, std::string::npos) << usage;
    const std::string list = usage.substr(start + opening.size(), end - start - opening.size());
    std::multiset<std::string> listed;
    std::string word;
    for (char c : list + " ") {
        if (c == ' ' || c == '\n') {
            if (!word.empty()) listed.insert(word);
            word.clear();
        } else {
            word += c;
        }
    }
    std::multiset<std::string> table;
    for (int r = 0; r < explorer::COMMAND_ROWS; ++r) {
        for (const char* w : explorer::COMMANDS[r].words) {
            if (w != nullptr) table.insert(w);
        }
    }
    EXPECT_EQ(listed, table) << "listed: " << list;
}

}  // namespace
