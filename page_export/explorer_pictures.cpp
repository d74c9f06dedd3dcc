/*
 * Connects page_export to the explorer's scripted pages. The script is first taken out of argv,
 * then checked for the page size, and only then drawn; a missing or unreadable script ends the
 * process with USAGE_STATUS, so callers need no error path.
 */
#include "explorer_pictures.h"

#include "arguments.h"
#include "explorer_pages.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace explorer_pictures {

namespace {

// Ties the header's own constant to the explorer's limit at compile time, so that changing one
// alone stops the build.
static_assert(MOST_INPUTS == explorer::SCRIPT_MOST_INPUTS, "the pictures' numbers have room for every input");

}  // namespace

int check_script(const char* script, const char* program, int width, int height) {
    int bad_word = 0;
    const int count = explorer::check_script(script, bad_word, width, height);
    // Tested before the general message: word 1000 is reported as one too many, even if it is a
    // good key name.
    if (count < 0 && bad_word > MOST_INPUTS) {
        // The check stops at the first word past the most, whatever it says.
        std::fprintf(stderr, "%s: --explorer: the script has more than %d inputs, the most it takes\n", program,
                     MOST_INPUTS);
        std::exit(USAGE_STATUS);
    }
    if (count < 0) {
        std::fprintf(stderr, "%s: --explorer: word %d of the script is no key name or click X,Y on the page\n",
                     program, bad_word);
        std::exit(USAGE_STATUS);
    }
    return count;
}

// Compacts argv in place: other arguments slide down over the option and its script, keeping their
// order. From "prog --explorer S out", argv becomes "prog out" and argc 2. The returned pointer is
// the original argument text, not a copy.
const char* take_script_option(int& argc, char** argv, const char* program, const char* usage) {
    const char* script = nullptr;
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
    }
    // Restores the null that ends argv, for code that relies on argv[argc].
    argv[kept] = nullptr;
    argc = kept;
    return script;
}

void draw_script_pages(const char* script, void (*export_page)(int number), const PageLook& look) {
    explorer::draw_script_pages(script, export_page, {look.safe_colours, look.page_buttons, look.least_text});
}

}  // namespace explorer_pictures
