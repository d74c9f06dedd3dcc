/*
 * Takes a script of inputs out of the command line and later replays it, exporting a page at each
 * step. The script is parsed twice into the same array: once while the arguments are read, so that
 * a bad one ends the process there, and again for drawing.
 */
#include "explorer_pictures.h"

#include "arguments.h"
#include "display.h"
#include "explorer.h"
#include "explorer_pages.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace explorer_pictures {

namespace {

explorer::Input inputs[MOST_INPUTS];
explorer::State state;

int read_script(const char* script, const char* program) {
    int bad_word = 0;
    const int count = explorer::parse_script(script, inputs, MOST_INPUTS, bad_word);
    if (count < 0) {
        std::fprintf(stderr,
                     "%s: --explorer: word %d of the script is no key name or click X,Y on the page%s\n",
                     program, bad_word, bad_word > MOST_INPUTS ? " (or one input too many)" : "");
        std::exit(USAGE_STATUS);
    }
    return count;
}

}  // namespace

const char* take_script_option(int& argc, char** argv, const char* program, const char* usage) {
    const char* script = nullptr;
    // Kept arguments move down over the removed pair: "page_export --explorer S out" becomes
    // "page_export out" with argc 2.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--explorer") != 0) {
            argv[kept++] = argv[i];
            continue;
        }
        if (i + 1 == argc || script != nullptr) {
            std::fprintf(stderr, "%s: --explorer takes one script of inputs\n%s", program, usage);
            std::exit(USAGE_STATUS);
        }
        script = argv[++i];
        read_script(script, program);
    }
    argv[kept] = nullptr;
    argc = kept;
    return script;
}

void draw_script_pages(const char* script, void (*export_page)(int number)) {
    const int count = read_script(script, "page_export");
    state = explorer::start_state();
    // Picture k shows the page after input k, so a script of 4 inputs gives 5 pictures unless one
    // of them quits.
    for (int k = 0; k <= count; ++k) {
        if (k > 0) explorer::apply_input(state, inputs[k - 1]);
        raster::clear_page();
        explorer::draw_page(state);
        export_page(k);
        // Tested after the export, so the page of the quitting input is still written and the
        // inputs behind it are dropped.
        if (state.quit) return;
    }
}

}  // namespace explorer_pictures
